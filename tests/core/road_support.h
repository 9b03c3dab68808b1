#pragma once
// Shared helpers of the tests of the new-estimate and edit roads.
#include "apptest.h"
#include "core/connections.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QFile>
#include <QStringList>
#include <utility>
#include <vector>

namespace road {

using Rows = std::vector<std::pair<QString, QString>>;

// Makes data/CarSet.db hold exactly these makers (Name, DBName) and vehicle types (Type, TName).
inline void writeCarSet(const Rows& makers, const Rows& types)
{
    const QString file = files::path(QStringLiteral("data/CarSet.db"));
    closeSharedConnections();
    if (!QFile::exists(file)) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    db::Connection cn;
    ASSERT_TRUE(cn.OpenFile(file));
    ASSERT_TRUE(cn.Execute(QStringLiteral("DROP TABLE IF EXISTS M_TCarSec")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("DROP TABLE IF EXISTS M_TCarType")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE M_TCarSec (ID INTEGER PRIMARY KEY, Name TEXT, DBName TEXT)")));
    ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE M_TCarType (ID INTEGER PRIMARY KEY, Type TEXT, TName TEXT)")));
    for (const auto& [name, dbName] : makers)
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO M_TCarSec (Name, DBName) VALUES (?, ?)"), {name, dbName}));
    for (const auto& [type, tName] : types)
        ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO M_TCarType (Type, TName) VALUES (?, ?)"), {type, tName}));
}

inline void writeStandardCarSet()
{
    writeCarSet({{QStringLiteral("トヨタ自動車"), QStringLiteral("Toyota")}, {QStringLiteral("日産自動車"), QStringLiteral("Nissan")}},
                {{QStringLiteral("セダン"), QStringLiteral("Sedan")}, {QStringLiteral("ワゴン"), QStringLiteral("Wagon")}});
}

// A line editor standing in for the forms that open the dialogs as helpers.
class FakeEditor : public vb::Form {
public:
    FakeEditor() : Form("FakeEditor", Kind::Window) {}
    void Form_Activate() override { ++activations; }
    int activations = 0;
};

}  // namespace road

// Fixture of the road tests: the shared connections do not outlive a test's program folder.
class RoadTest : public AppTest {
protected:
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }

    // Answers every box with OK/No without checking it, for work whose own messages belong to
    // another service (the workbook's failure reports).
    void acceptAnyMessageBox()
    {
        vb::setMsgBoxResponder([this](const QString& text, int style, const QString& title) {
            lenientBoxes.push_back({text, style, title});
            return (style & 7) == 4 || (style & 7) == 3 ? vb::vbNo : vb::vbOK;
        });
    }
    std::vector<ShownBox> lenientBoxes;
};
