// The AppStream metainfo that software centres show for the installed app.
#include "AppVersion.h"
#include "Constants.h"
#include "GlobalModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

// Release, maker and addresses as the app itself shows them.
TEST(Metainfo, SaysWhatTheAppShows)
{
    QFile file(QStringLiteral(VARNEL_METAINFO_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VARNEL_METAINFO_FILE;
    QXmlStreamReader xml(&file);
    QStringList releases;
    QStringList addresses;
    QString launchable;
    QString developer;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("release"))
            releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
        else if (xml.name() == QLatin1String("developer_name"))
            developer = xml.readElementText();
        else if (xml.name() == QLatin1String("url") || xml.name() == QLatin1String("image"))
            addresses << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(releases, QStringList{AppVersion::version()});
    EXPECT_EQ(launchable, QStringLiteral("varnel.desktop"));
    EXPECT_EQ(developer, CompanyName);
    ASSERT_EQ(addresses.size(), 3);
    for (const QString &address : addresses)
        EXPECT_TRUE(address.startsWith(GlobalModel::shared().website())) << address.toStdString();
}
