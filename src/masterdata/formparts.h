#pragma once
// Small pieces the table editors' layouts share.
#include "platform/forms/controls.h"

#include <QHBoxLayout>
#include <QString>

namespace masterdata {

// The instruction text of the index editors; the editors with several sections add that each
// is edited the same way.
QString indexEditHelp(bool severalSections);

// A word-wrapped label for instructions and notes, at least width pixels wide and as high as its
// lines need at that width (a layout alone would not leave them room).
vb::Label* noteLabel(const QString& text, QWidget* parent, int width);

// A value box with its caption before it.
QHBoxLayout* captioned(const QString& caption, QWidget* box, QWidget* parent);

// 編集, OK and ｷｬﾝｾﾙ side by side.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// The buttons of a browse/edit editor: 新規作成, 編集 and 削除 side by side in one frame (modes),
// OK and the cancel button in another (confirm), both laid out.
void makeEditButtons(QWidget* parent, vb::Frame*& modes, vb::CommandButton*& cmdNew, vb::CommandButton*& cmdEdit,
                     vb::CommandButton*& cmdDel, vb::Frame*& confirm, vb::CommandButton*& cmdOK,
                     vb::CommandButton*& cmdCancel, const QString& cancelCaption = QStringLiteral("ｷｬﾝｾﾙ"));

// 編集, OK and ｷｬﾝｾﾙ of an index section.
void makeSectionButtons(QWidget* parent, vb::CommandButton*& edit, vb::CommandButton*& ok, vb::CommandButton*& cancel);

// A box for one index value.
vb::TextBox* indexBox(QWidget* parent, int width = 56);

// A grid that the form hides while a row is being written keeps its place, so the rest of the
// form does not jump and stretch meanwhile.
void keepPlaceWhenHidden(QWidget* w);

// A label that shows a stored value with a border, as a bound label does.
void styleValueLabel(vb::Label* label, int minimumWidth = 60);

}  // namespace masterdata
