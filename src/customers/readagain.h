#pragma once
// Lists read from a settings database when a form opens. When that read fails (another program
// holds the database, or it is missing), the form has said why once and the lists are empty;
// the next time the clerk opens one of them or steps through it, they are read again, so the
// choices are there once the other program has let go. A list that still cannot be read does
// not open (the read has said why again).
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;

class ListsReadAgain : public QObject {
public:
    // read: reads every list (saying why when it cannot); true when they could be read.
    ListsReadAgain(std::initializer_list<QComboBox*> lists, std::function<bool()> read, QObject* parent);
    // Reads the lists now.
    bool read();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QComboBox>> m_lists;
    std::function<bool()> m_read;
    bool m_done = false;
};
