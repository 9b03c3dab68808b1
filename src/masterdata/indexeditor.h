#pragma once
// The index table editors of temp/PartDB.db: each table shown in a grid, the current row's
// values in boxes, edited one section at a time with 編集, OK and ｷｬﾝｾﾙ. What a section
// changes is held back until OK stores it all together, or ｷｬﾝｾﾙ drops it all together;
// choosing another row meanwhile stores nothing. Rows are never added or deleted, and the
// key columns of a table (what the pricing looks a row up by) are never typed into.
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/heldchanges.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace masterdata {

// A value box of a section and the field (by name) of the current row it edits.
struct SectionBox {
    vb::TextBox* box;
    QString field;
    int typedLength = -1;  // the longest text typed into it (-1: the section's, 0: no limit)
};

// How a section differs from the others.
struct SectionStyle {
    QString boxFormat;            // how the boxes show a value ("0.00", "#0.00"; empty: as stored)
    bool keepNumeric = false;     // a box drops what is no part of a number as it is typed
    bool formatOnLeave = false;   // a box that is left shows its text as "0.00"
    bool gridTyping = false;      // in edit mode the grid's value cells take typing
    bool firstRowAfterOk = false;
    bool firstRowAfterCancel = false;
    int typedLength = 4;          // the longest text typed into a box (0: no limit)
    QStringList keyFields;        // never typed into; the row identifier (column 0) never is either
    QList<int> columnTwips;       // grid column widths
};

class IndexEditor;

class IndexSection : public QObject {
    Q_OBJECT
public:
    IndexSection(IndexEditor& editor, const QString& table, vb::Frame* frame, db::DataGrid* grid,
                 const QList<SectionBox>& boxes, vb::CommandButton* cmdEdit, vb::CommandButton* cmdOK,
                 vb::CommandButton* cmdCancel, SectionStyle style);

    // Opens the whole table on the editor's connection, in table order, and shows it in the
    // grid and the boxes. False when the table cannot be read: the section stays empty.
    bool Load();
    void Close();
    bool Editing() const { return m_editing; }
    QString Table() const { return m_table; }
    vb::Frame* frame() const { return m_frame; }

    void Edit_Click();
    void OK_Click();
    void Cancel_Click();
    // Drops what is being edited without a question.
    void Discard();
    // The editor is closing: what is being edited and not stored is stored as OK stores it, or
    // dropped, as the user answers; false keeps the editor open.
    bool SettleOnClose();

    db::Recordset rs;

private:
    friend class IndexEditor;
    db::HeldChanges m_held;  // what the section changes, until OK or ｷｬﾝｾﾙ
    void setViewMode();
    void setEditMode();
    // Every box the user changed holds a number; otherwise the user is told and false.
    bool changedBoxesHoldNumbers();
    // Something typed in edit mode is not stored yet.
    bool hasChanges();
    void leaveEditMode(bool firstRow);

    IndexEditor& m_editor;
    QString m_table;
    vb::Frame* m_frame;
    db::DataGrid* m_grid;
    QList<SectionBox> m_boxes;
    vb::CommandButton* m_cmdEdit;
    vb::CommandButton* m_cmdOK;
    vb::CommandButton* m_cmdCancel;
    SectionStyle m_style;
    bool m_editing = false;
};

class IndexEditor : public vb::Form {
    Q_OBJECT
public:
    IndexEditor(const char* name, Kind kind);

    // The connection, then every section in the order they were added; a database or table
    // that cannot be read is named in a message, and its sections stay empty until the user
    // turns to a grid or a box of such a section, which reads them again.
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    // Closes the tables and the connection and brings the settings hub back.
    void Form_Unload(bool& cancel) override;
    void OpenPartDB();
    void cmdExit_Click() { Unload(); }

    db::Connection cnPart;
    // The section in edit mode, or none.
    IndexSection* editingSection() const;

protected:
    IndexSection* addSection(const QString& table, vb::Frame* frame, db::DataGrid* grid, const QList<SectionBox>& boxes,
                             vb::CommandButton* cmdEdit, vb::CommandButton* cmdOK, vb::CommandButton* cmdCancel,
                             SectionStyle style);
    void setExitButton(vb::CommandButton* button);

private:
    friend class IndexSection;
    void sectionModeChanged();
    void readSections();

    std::vector<IndexSection*> m_sections;
    vb::CommandButton* m_exit = nullptr;
};

}  // namespace masterdata
