/*
 * Builders shared by the table editors' constructors: help text, wrapped note labels, captioned
 * boxes, button rows and sets, index boxes, and size policy and style tweaks. Each creates its
 * widgets as children of the given parent. Where a function returns a layout, the caller must add
 * that layout to its own.
 */
#include "masterdata/formparts.h"

#include <QLabel>

namespace masterdata {

QString indexEditHelp(bool severalSections)
{
    QString text = QStringLiteral(
        "　それぞれの項目を選択し、編集ボタンをクリックします。変更したい指数項目を選択し、編集ボタンをクリックします。"
        "指数ボックスに入力できるようになりますので、指数を入力後、OKボタンをクリックします。以上で指数の編集が終了します。");
    if (severalSections) text += QStringLiteral("（この画面の各項目の編集方法は同じです）");
    return text;
}

vb::Label* noteLabel(const QString& text, QWidget* parent, int width)
{
    auto* label = new vb::Label(text, parent);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    // heightForWidth gives the wrapped height at the minimum width, so a note that needs three
    // lines at that width is never given less than three lines.
    label->setMinimumHeight(label->heightForWidth(width));
    // Sized once here: a height that follows the width would let the layouts squeeze the form.
    QSizePolicy policy = label->sizePolicy();
    policy.setHeightForWidth(false);
    label->setSizePolicy(policy);
    return label;
}

QHBoxLayout* captioned(const QString& caption, QWidget* box, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(box);  // what a message calls the box
    row->addWidget(label);
    row->addWidget(box);
    return row;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    // The stretch goes in first, so the buttons gather at the right end of the row.
    row->addStretch();
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}

void styleValueLabel(vb::Label* label, int minimumWidth)
{
    label->setMinimumWidth(minimumWidth);
    label->setStyleSheet(QStringLiteral("border: 1px solid #aab4c0; background: #f4f6f8; padding: 1px 4px;"));
}

void makeEditButtons(QWidget* parent, vb::Frame*& modes, vb::CommandButton*& cmdNew, vb::CommandButton*& cmdEdit,
                     vb::CommandButton*& cmdDel, vb::Frame*& confirm, vb::CommandButton*& cmdOK,
                     vb::CommandButton*& cmdCancel, const QString& cancelCaption)
{
    modes = new vb::Frame(QString(), parent);
    cmdNew = new vb::CommandButton(QStringLiteral("新規作成"), modes);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), modes);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), modes);
    confirm = new vb::Frame(QString(), parent);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), confirm);
    cmdCancel = new vb::CommandButton(cancelCaption, confirm);
    auto* row = new QHBoxLayout(modes);
    for (auto* button : {cmdNew, cmdEdit, cmdDel}) row->addWidget(button);
    // This second layout is created on confirm, so reusing the local pointer leaves the layout of
    // modes in place.
    row = new QHBoxLayout(confirm);
    for (auto* button : {cmdOK, cmdCancel}) row->addWidget(button);
}

void makeSectionButtons(QWidget* parent, vb::CommandButton*& edit, vb::CommandButton*& ok, vb::CommandButton*& cancel)
{
    // The three buttons are only created on parent; the caller lays them out.
    edit = new vb::CommandButton(QStringLiteral("編集"), parent);
    ok = new vb::CommandButton(QStringLiteral("OK"), parent);
    cancel = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), parent);
}

vb::TextBox* indexBox(QWidget* parent, int width)
{
    auto* box = new vb::TextBox(parent);
    // A fixed width, 56 pixels unless the caller gives another, keeps all index boxes the same
    // size.
    box->setFixedWidth(width);
    return box;
}

void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    // With this flag the layouts keep reserving the widget's space while it is hidden.
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

}  // namespace masterdata
