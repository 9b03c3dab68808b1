/*
 * Watches mouse presses and keys on a set of combo boxes and, until the lists have once been read,
 * runs the read again before such a press reaches a box. The constructor installs this object as
 * event filter on each box. read() keeps whether the read succeeded, and eventFilter eats the
 * press while the read still fails, so an empty list does not open.
 */
#include "customers/readagain.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {

// Keys that open a list, step through it or choose in it by the first letter; Tab and Enter only
// move on.
bool choosesAnItem(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Space:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        // Any other key that types a printable character chooses by its first letter; a key with
        // no text, such as Shift, triggers no read.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
}

}  // namespace

ListsReadAgain::ListsReadAgain(std::initializer_list<QComboBox*> lists, std::function<bool()> read, QObject* parent)
    : QObject(parent), m_read(std::move(read))
{
    for (QComboBox* list : lists) {
        m_lists.emplace_back(list);
        list->installEventFilter(this);
    }
}

bool ListsReadAgain::read()
{
    m_done = m_read();
    return m_done;
}

bool ListsReadAgain::eventFilter(QObject* watched, QEvent* event)
{
    // Once a read has succeeded, every event passes untouched; before that, only mouse presses and
    // item-choosing keys lead on to a read.
    if (m_done || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)) return false;
    if (event->type() == QEvent::KeyPress && !choosesAnItem(static_cast<QKeyEvent*>(event))) return false;
    if (std::none_of(m_lists.begin(), m_lists.end(), [watched](const QPointer<QComboBox>& l) { return l == watched; }))
        return false;
    return !read();
}
