#include "platform/forms/msgbox.h"

#include "platform/forms/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace vb {

namespace {
MsgBoxResponder g_responder;

// A box without a Cancel button (Yes/No, Abort/Retry/Ignore) waits for one of its buttons:
// Escape and the close box do nothing, as the old boxes had their close box disabled.
class Box : public QMessageBox {
public:
    bool cancellable = true;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!cancellable && e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!cancellable) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

}  // namespace

// Room a title bar takes beside its title: the window icon, the three buttons and margins.
constexpr int kTitleBarAllowance = 150;
// Height a box takes beside its text: the title bar, the margins and the row of buttons.
constexpr int kBoxAllowance = 140;

QString applicationTitle() { return QStringLiteral("Mivorex"); }

void setMsgBoxResponder(MsgBoxResponder responder) { g_responder = std::move(responder); }

namespace {

// A kanji, or the repetition mark 々.
bool isKanji(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || u == 0x3005;
}

// A new word starts at c after a phrase's last kana: a kanji, a katakana word, a Latin letter or
// a digit (not a small kana nor the long vowel mark, which belong to the word before).
bool startsWord(QChar c)
{
    const char16_t u = c.unicode();
    if (isKanji(c)) return true;
    if (u >= 0x30A1 && u <= 0x30FA) return !QStringLiteral("ァィゥェォッャュョヮヵヶ").contains(c);
    if (u >= 0xFF71 && u <= 0xFF9D) return true;  // half-width katakana but ｦ, the small ones and ｰ
    if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A)) return true;
    return u < 0x80 && c.isLetterOrNumber();
}

// Whether the kana before `at` and the kanji at it are one word: a verb's stem form (連用形,
// ending in an i- or e-row kana) goes on in a kanji as the second verb of a compound ("読み込め",
// "やり直し", "受け付け", "お確かめ下さい") or the noun it makes ("値引き額", "預かり金"), and a
// stem's own kana after its kanji ("上書き保存", "読み取り専用") is no phrase's end either. A
// particle or a word of its own that ends in such a kana ("より", "だけ", "これ", "同じ") ends
// its phrase, as an adjective's い does ("新しい入力").
bool continuesWord(const QString& line, qsizetype at)
{
    const QChar kana = line[at - 1], next = line[at];
    if (!isKanji(next) || !QStringLiteral("いきぎしじちびみりえけげせぜべめれひ").contains(kana)) return false;
    const QString head = line.left(at);
    for (const char16_t* word : {u"より", u"のみ", u"だけ", u"ため", u"これ", u"それ", u"あれ", u"どれ", u"うち", u"とき",
                                 u"くらい", u"ぐらい", u"ばかり", u"同じ"})
        if (head.endsWith(QString::fromUtf16(word))) return false;
    const bool afterKanji = at >= 2 && isKanji(line[at - 2]);
    // The second verbs and the nouns that follow a stem form in the program's words.
    static const QString goesOn = QStringLiteral("込出直取替換付合上下入戻消返続止切掛受始終残過足回立違忘落抜寄越詰組継渡当"
                                                 "扱捨集払置損遅添除外揃書読流離向引額率方先口物手元金料代欄");
    if (goesOn.contains(next)) {
        // い and じ after kana end an adjective or an ending ("正しい", "ない", "たい")
        if ((kana == u'い' || kana == u'じ') && !afterKanji) return false;
        // する after a word of kanji or katakana ("選択し", "クリックし") goes on only in a
        // few compounds ("入力し直す"); before other words it ends its phrase ("選択し入力").
        const char16_t stem = at >= 2 ? line[at - 2].unicode() : 0;
        const bool suru = kana == u'し' && ((stem >= 0x30A1 && stem <= 0x30FA) || (afterKanji && at >= 3 && isKanji(line[at - 3])));
        return !suru || QStringLiteral("直終始忘続損遅過").contains(next);
    }
    if (!afterKanji) return false;
    if (QStringLiteral("きぎちびみけげめえせぜべれひ").contains(kana)) return true;
    // "取り", "切り" are stems; "の通り" ends its phrase ("下記の通り御請求")
    return kana == u'り' && line[at - 2] != u'通';
}

// Japanese has no blanks between its phrases; a phrase ends with its kana (a particle, an
// ending: "行を", "選択し", "登録地です") where the next word begins. The honorific お and ご
// begin their word ("お見積", "ご確認"); a compound word is never parted (continuesWord).
bool phraseEndsBefore(const QString& line, qsizetype at)
{
    if (at <= 0 || at >= line.size()) return false;
    const QChar before = line[at - 1];
    const bool kana = before.unicode() >= 0x3041 && before.unicode() <= 0x3096;
    return kana && before != u'お' && before != u'ご' && startsWord(line[at]) && !continuesWord(line, at);
}

QString breakLines(const QString& text, int width, int slack, const std::function<int(QChar)>& advance)
{
    // A sentence or clause ends at 、。: the place to break. Brackets, colons, slashes and blanks
    // part words too, but a particle often follows them ("「年間集計」にして"): they, and the end
    // of a phrase within a clause, serve only where no clause ends near enough.
    const auto endsClause = [](QChar c) { return QStringLiteral("、。，．！？").contains(c); };
    // A half-width blank parts words only in Latin text: in Japanese it stands around a number
    // ("作業 2 行目", "14 番目"), which must stay with its words.
    const auto endsWord = [](const QString& line, qsizetype i) {
        const QChar c = line[i];
        if (c == u' ')
            return i > 0 && i + 1 < line.size() && line[i - 1].unicode() < 0x80 && line[i + 1].unicode() < 0x80;
        return QStringLiteral("）」』】：；/\\").contains(c) || c == u'\u3000';
    };
    const auto opensPhrase = [](QChar c) { return QStringLiteral("（「『【").contains(c); };
    QStringList out;
    for (QString line : text.split(vbCrLf)) {
        for (;;) {
            qsizetype clause = -1, word = -1, clauseBeyond = -1;
            int used = 0;
            qsizetype i = 0;
            for (; i < line.size() && used + advance(line[i]) <= width + slack; ++i) {
                used += advance(line[i]);
                const bool within = used <= width;
                if (endsClause(line[i])) {
                    if (within) clause = i + 1;
                    else if (clauseBeyond < 0) clauseBeyond = i + 1;
                }
                if (within && i > 0 && opensPhrase(line[i])) word = i;
                if (within && (endsWord(line, i) || phraseEndsBefore(line, i + 1))) word = i + 1;
            }
            int whole = 0;
            for (QChar c : line) whole += advance(c);
            if (whole <= width) break;  // fits
            qsizetype cut = clause > 0 ? clause : clauseBeyond > 0 ? clauseBeyond : word;
            if (cut <= 0 || cut >= line.size()) break;  // no place to break
            QString head = line.left(cut);
            while (head.endsWith(u' ') || head.endsWith(u'\u3000')) head.chop(1);
            out << head;
            // the blanks between two phrases go with the break
            while (cut < line.size() && (line[cut] == u' ' || line[cut] == u'\u3000')) ++cut;
            line = line.mid(cut);
        }
        out << line;
    }
    return out.join(vbCrLf);
}

}  // namespace

QString phraseLines(const QString& text, int width)
{
    // columns as a box shows them: half-width characters take one, the others two
    const auto columns = [](QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2; };
    // a clause may run this far past the width rather than be broken inside
    return breakLines(text, width, width / 3, columns);
}

QString phraseLines(const QString& text, const QFontMetrics& metrics, int width)
{
    return breakLines(text, width, 0, [&metrics](QChar c) { return metrics.horizontalAdvance(c); });
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? applicationTitle() : title;
    if (g_responder) return g_responder(prompt, style, caption);

    Box box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(caption);
    // A long message is broken wider so that the box and its buttons stay on the screen; one
    // taller still scrolls inside the box. Measured as drawn, Japanese in its own font.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    QString shown;
    QRect drawn;
    for (int columns : {48, 72, 96}) {
        shown = phraseLines(prompt, columns);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        drawn = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, shown);
        if (drawn.height() + kBoxAllowance <= available.height()) break;
    }
    box.setText(shown);
    // The box breaks no line further: it is at least as wide as the widest line.
    if (label) {
        const QMargins m = label->contentsMargins();
        int widest = 0;
        for (const QString& line : shown.split(u'\n'))
            widest = std::max({widest, metrics.horizontalAdvance(line), metrics.boundingRect(line).width()});
        label->setMinimumWidth(std::min(widest, std::max(640, available.width() / 2)) + m.left() + m.right() + 2 * label->margin());
    }
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Btn {
        const char* text;
        int result;
        QMessageBox::ButtonRole role;
    };
    std::vector<Btn> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"キャンセル", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
        buttons = {{"中止(&A)", vbAbort, QMessageBox::RejectRole},
                   {"再試行(&R)", vbRetry, QMessageBox::AcceptRole},
                   {"無視(&I)", vbIgnore, QMessageBox::AcceptRole}};
        break;
    case vbYesNoCancel:
        buttons = {{"はい(&Y)", vbYes, QMessageBox::YesRole},
                   {"いいえ(&N)", vbNo, QMessageBox::NoRole},
                   {"キャンセル", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: buttons = {{"はい(&Y)", vbYes, QMessageBox::YesRole}, {"いいえ(&N)", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel:
        buttons = {{"再試行(&R)", vbRetry, QMessageBox::AcceptRole}, {"キャンセル", vbCancel, QMessageBox::RejectRole}};
        break;
    default: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
    }
    std::vector<QPushButton*> made;
    for (const auto& b : buttons) made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
    int def = 0;
    if (style & vbDefaultButton3) def = 2;
    else if (style & vbDefaultButton2) def = 1;
    if (def < static_cast<int>(made.size())) box.setDefaultButton(made[def]);
    // Esc answers Cancel where there is one, else the only button; other boxes ignore it.
    box.cancellable = false;
    int escapeResult = buttons.back().result;  // a box closed without an answer (the program ending)
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].result == vbCancel || buttons.size() == 1) {
            box.setEscapeButton(made[i]);
            box.cancellable = true;
            escapeResult = buttons[i].result;
        }
    if (!box.cancellable) box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    // A short message makes a narrow box whose title bar cuts its title ("読み込み完了" under
    // "Mivorex"): the box is at least as wide as its title beside the title bar's icon and
    // buttons. Added last, as the box lays itself out anew at each setter.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarAllowance;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    if (label && drawn.height() + kBoxAllowance > available.height()) {
        auto* scroll = new QScrollArea(&box);
        scroll->setObjectName(QStringLiteral("MsgBoxScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setMinimumWidth(label->minimumWidth() + scroll->verticalScrollBar()->sizeHint().width());
        scroll->setFixedHeight(available.height() - kBoxAllowance);
        // The label keeps the box's font, which its lines were measured in.
        const QFont font = label->font();
        if (QLayoutItem* old = box.layout()->replaceWidget(label, scroll)) delete old;
        scroll->setWidget(label);
        label->setFont(font);
        scroll->setWidgetResizable(true);
    }
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return buttons[i].result;
    return escapeResult;
}

QString buttonWords(const CommandButton* button)
{
    QString caption = button->Caption();
    if (qobject_cast<const TwoLineButton*>(button)) caption = TwoLineButton::displayText(caption).remove(u'\n');
    const bool latinWord = !caption.isEmpty() && std::all_of(caption.cbegin(), caption.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    return latinWord ? caption : QStringLiteral("「") + caption + QStringLiteral("」");
}

QString clickAgainStep(const CommandButton* button)
{
    return QStringLiteral("もう一度") + buttonWords(button) + QStringLiteral("をクリックしてください");
}

}  // namespace vb
