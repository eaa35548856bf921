/*
 * Checks what QML code sees after importing the Varnel module. Each test makes an engine, builds a
 * small QtObject from a snippet whose properties are bound to the singletons, and reads those
 * properties back in C++. Object properties are compared by address with the shared C++ instances,
 * the rest by value.
 */
#include "AppVersion.h"
#include "GlobalModel.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// Pulls in the statically linked plugin. Nothing else here refers to it, and without it "import
// Varnel" would not find the module's types.
Q_IMPORT_QML_PLUGIN(VarnelPlugin)

namespace {

// Wraps the body in a QtObject with both imports. The caller gets the object and must keep the
// engine alive longer than it. On a QML error this records the message and returns null, so
// callers assert on the result before using it.
std::unique_ptr<QObject> create(QQmlEngine &engine, const char *body)
{
    QQmlComponent component(&engine);
    component.setData(QByteArray("import QtQml\nimport Varnel\nQtObject {\n") + body + "\n}", QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
}

} // namespace

// QML gets the same shared instances C++ uses, not copies of its own.
TEST(QmlSingletons, AreTheSharedObjectsOfCpp)
{
    // Declared before the object so that it is destroyed after it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const auto object = create(engine, R"(
        property QtObject settings: UserSettings
        property QtObject model: GlobalModel
        function setPeople(n) { UserSettings.people = n }
    )");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("settings").value<QObject *>(), &UserSettings::shared());
    EXPECT_EQ(object->property("model").value<QObject *>(), &GlobalModel::shared());

    // Untyped parameters of a QML function are QVariants to the meta-object system, so the 6 has
    // to be passed as one.
    QMetaObject::invokeMethod(object.get(), "setPeople", Q_ARG(QVariant, 6));
    EXPECT_EQ(UserSettings::shared().people(), 6);
}

TEST(QmlSingletons, ReachConstantsFormattingAndVersion)
{
    // The expected texts need a locale with "$" and the UTC time zone, which this test does not
    // set itself. Cutting before formatting matters for money: 19.999 is cut to 19.99, while
    // formatting alone would round it to $20.00. Months count from 0 in JavaScript, so 2 is March.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    const auto object = create(engine, R"(
        property string symbol: Constants.currencySymbol
        property string bill: Constants.strBill
        property real fontSize3: Constants.fontSize3
        property int poor: Constants.segServicePoor
        property string money: Formatting.formattedWithCurrency(Formatting.toDecimal(19.999))
        property string grouped: Formatting.formattedWithSeparator(1234.5)
        property string noDate: Formatting.dateStr(undefined)
        property string day: Formatting.dateStr(new Date(Date.UTC(2024, 2, 5, 21, 5)))
        property string time: Formatting.timeStr(new Date(Date.UTC(2024, 2, 5, 21, 5)))
        property string service: Formatting.strService(2)
        property string version: AppVersion.version()
        property string field: Formatting.numberFormatterDouble.string(12.5)
        property string help: GlobalModel.websiteHelp
    )");
    ASSERT_TRUE(object);
    const auto text = [&](const char *name) { return object->property(name).toString().toStdString(); };
    EXPECT_EQ(text("symbol"), "$");
    EXPECT_EQ(text("bill"), "Bill");
    EXPECT_EQ(object->property("fontSize3").toDouble(), 24.0);
    EXPECT_EQ(object->property("poor").toInt(), 0);
    EXPECT_EQ(text("money"), "$19.99");
    EXPECT_EQ(text("grouped"), "1,234.5");
    EXPECT_EQ(text("noDate"), "Unknown");
    EXPECT_EQ(text("day"), "Tue 05 Mar 2024");
    EXPECT_EQ(text("time"), "21:05");
    EXPECT_EQ(text("service"), "Excellent");
    EXPECT_EQ(text("field"), "12.5");
    EXPECT_EQ(object->property("version").toString(), AppVersion::version());
    EXPECT_EQ(object->property("help").toString(), GlobalModel::shared().websiteHelp());
}
