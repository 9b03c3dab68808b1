#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "worklines/csvformat.h"

#include <QStringList>
#include <functional>

// The import of work and parts lines from a CSV file into the work-line editor: a file is read
// into two previews (the vehicle and the lines, priced as the editor prices them), and ｲﾝﾎﾟｰﾄ
// appends the previewed lines after the editor's last line.
class frmCSV : public vb::Form {
    Q_OBJECT
public:
    // Columns of the line preview.
    enum Column { colNo, colName, colPartNumber, colType, colIndex, colPrice, colQuantity, colParts, colLabour };

    frmCSV();

    void Form_Load() override;

    void Command1_Click();  // ファイルを開く
    void Command2_Click();  // クリアー
    void Command3_Click();  // ｲﾝﾎﾟｰﾄ
    void InitCsvGrids();

    // Reads a file into the previews (what ファイルを開く does after the file is chosen).
    void readFile(const QString& path);
    // The preview rows as lines of the editor (twelve columns each).
    QList<QStringList> previewLines() const;

    // Asks the user for the file; an empty name when the user cancels. Tests put their own here.
    std::function<QString()> chooseFile;

    vb::CommandButton* Command1;
    vb::CommandButton* Command2;
    vb::CommandButton* Command3;
    vb::FlexGrid* hFlx1;
    vb::FlexGrid* hFlx2;

private:
    // Puts a record into the line preview, priced; why it cannot be ("n 行目の…"), else empty.
    QString showRecord(const worklines::CsvRecord& record, bool rateShown);
    int16_t mRoundPos = 0;
    int16_t mRoundMode = 0;
};
