// Where the program's messages and labels break their lines: at a phrase's end, never inside a
// compound word ("読み込め", "書き込め", "保存し直し", "値引き額"), whatever the width.
#include "platform/forms/msgbox.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Splits the result of vb::phraseLines on "\r\n", so a text that needs no break comes back as a
// one-item list; for example, "値引き額" at width 6 gives just ["値引き額"].
QStringList linesOf(const QString& text, int width) { return vb::phraseLines(text, width).split(QStringLiteral("\r\n")); }

// No two lines part one of `words` between them.
void expectWhole(const QString& text, const QStringList& words)
{
    // Each text is broken at all 61 widths from 4 to 64, so the check does not depend on one width
    // happening to put its breaks away from the compounds.
    for (int width = 4; width <= 64; ++width) {
        const QStringList lines = linesOf(text, width);
        // Each pair of neighbouring lines is compared, so a one-line result has no pair and
        // passes. For each word, every split point k from 1 to its length minus one is tried: for
        // "読み込め" at k = 2, a line ending in "読み" followed by one starting with "込め" fails the
        // test.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            for (const QString& word : words)
                for (qsizetype k = 1; k < word.size(); ++k)
                    EXPECT_FALSE(lines[i].endsWith(word.left(k)) && lines[i + 1].startsWith(word.mid(k)))
                        << "width " << width << ": " << lines[i].toStdString() << " / " << lines[i + 1].toStdString();
    }
}

// Every case pairs a message with the compounds it contains, and expectWhole runs it across all
// widths.
TEST(PhraseLines, ACompoundWordIsNeverParted)
{
    const struct {
        // The message as the program would show it, with its spaces, paths, brackets and Latin
        // words.
        QString text;
        // The compounds in the text that no break may split; a case may list more than one, and a
        // word may occur more than once in its text.
        QStringList words;
    } cases[] = {
        {QStringLiteral("見積書「田中様_プリウス_リヤバンパー修理」を読み込めませんでした。"), {QStringLiteral("読み込め")}},
        {QStringLiteral("売上表 /home/clerk/Mivorex/2026年度売上表.xlsxに書き込めませんでした。"), {QStringLiteral("書き込め")}},
        {QStringLiteral("値引き額"), {QStringLiteral("値引き額")}},
        {QStringLiteral("・値引き額（シート「D」のセル H1）"), {QStringLiteral("値引き額")}},
        {QStringLiteral("値引き率「5.5」が整数ではないため、値引き率を整数に直してから、もう一度保存してください。"),
         {QStringLiteral("値引き率")}},
        {QStringLiteral("ブックの中の「Sheet1」という名前では保存できません。LibreOffice で開いて .xlsx で保存し直してください"),
         {QStringLiteral("保存し直し")}},
        {QStringLiteral("ディスクが読み取り専用のため書き込めません。書き込めるディスクか設定にしてください。"),
         {QStringLiteral("読み取り専用"), QStringLiteral("書き込め")}},
        {QStringLiteral("このデータベースには書き込めません（読み取り専用のファイルか、書き込めない場所にあります）。"),
         {QStringLiteral("書き込め"), QStringLiteral("読み取り専用")}},
        {QStringLiteral("ほかのプログラムがこのデータベースを使用中です。そのプログラムの作業が終わってから、もう一度やり直してください。"),
         {QStringLiteral("やり直し")}},
        {QStringLiteral("選択された組み合わせの単価が登録されていません。お確かめ下さい。"),
         {QStringLiteral("組み合わせ"), QStringLiteral("確かめ下さい")}},
        {QStringLiteral("売上は計上できません。見積の明細と値引き、非課税項目、預かり金額を確かめてください。"),
         {QStringLiteral("預かり金額")}},
        {QStringLiteral("変更を取り消して閉じますか？"), {QStringLiteral("取り消し")}},
        {QStringLiteral("ファイルを上書き保存しますか？"), {QStringLiteral("上書き保存")}},
        {QStringLiteral("「2026年度売上表.xls」を .xlsx に引き継いでからの売上は入っていません。"), {QStringLiteral("引き継い")}},
    };
    for (const auto& c : cases) {
        // expectWhole's messages give only the width and the two lines, so the trace adds the
        // whole text to each failure.
        SCOPED_TRACE(c.text.toStdString());
        expectWhole(c.text, c.words);
    }
}

// The compounds stay whole and the lines still end where phrases end: after a particle
// ("バンパーのみ", "下記の通り"), after する before the next word ("選択し"), after an adjective
// ("新しい"), before a bracket.
TEST(PhraseLines, LinesStillEndWherePhrasesEnd)
{
    const struct {
        // The width handed to phraseLines, in the units it takes.
        QString text;
        // The exact lines expected, in order, without the "\r\n" between them.
        int width;
        QStringList lines;
    } cases[] = {
        // as a message box shows them (48 columns)
        {QStringLiteral("見積書「田中様_プリウス_リヤバンパー修理」を読み込めませんでした。"), 48,
         {QStringLiteral("見積書「田中様_プリウス_リヤバンパー修理」を"), QStringLiteral("読み込めませんでした。")}},
        {QStringLiteral("ブックの中の「Sheet1」という名前では保存できません。LibreOffice で開いて .xlsx で保存し直してください"), 48,
         {QStringLiteral("ブックの中の「Sheet1」という名前では保存できません。"), QStringLiteral("LibreOffice で開いて .xlsx で"),
          QStringLiteral("保存し直してください")}},
        // narrower, as a label may be
        {QStringLiteral("売上表 /home/clerk/Mivorex/2026年度売上表.xlsxに書き込めませんでした。"), 30,
         {QStringLiteral("売上表 /home/clerk/Mivorex/"), QStringLiteral("2026年度売上表.xlsxに"), QStringLiteral("書き込めませんでした。")}},
        {QStringLiteral("値引き額"), 6, {QStringLiteral("値引き額")}},
        {QStringLiteral("ディスクが読み取り専用のため書き込めません。"), 24,
         {QStringLiteral("ディスクが"), QStringLiteral("読み取り専用のため"), QStringLiteral("書き込めません。")}},
        {QStringLiteral("この指数はバンパーのみ作業を行う際の割増指数です。"), 24,
         {QStringLiteral("この指数はバンパーのみ"), QStringLiteral("作業を行う際の割増指数です。")}},
        {QStringLiteral("下記の通り御請求いたします。"), 16, {QStringLiteral("下記の通り"), QStringLiteral("御請求いたします。")}},
        {QStringLiteral("編集の場合は、表示された部品を選択し編集ボタンをクリックして部品名を編集してください。"), 30,
         {QStringLiteral("編集の場合は、"), QStringLiteral("表示された部品を選択し"), QStringLiteral("編集ボタンをクリックして"),
          QStringLiteral("部品名を編集してください。")}},
        {QStringLiteral("次の計上で新しい売上表が作られます。"), 20,
         {QStringLiteral("次の計上で新しい"), QStringLiteral("売上表が作られます。")}},
        {QStringLiteral("このデータベースには書き込めません（読み取り専用のファイルか、書き込めない場所にあります）。"), 40,
         {QStringLiteral("このデータベースには書き込めません"), QStringLiteral("（読み取り専用のファイルか、"),
          QStringLiteral("書き込めない場所にあります）。")}},
    };
    // Each text is broken at its own single width, not across the whole range used by expectWhole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The lists must match item by item, so an extra line, a missing one or a space left at a
        // line's end fails the case.
        EXPECT_EQ(linesOf(c.text, c.width), c.lines);
    }
}

}  // namespace
