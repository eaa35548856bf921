// The AppStream metainfo that software centres show for the installed app.
#include "AppVersion.h"
#include "Constants.h"
#include "GlobalModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

// Release, maker, names and addresses as the app itself shows them.
TEST(Metainfo, SaysWhatTheAppShows)
{
    QFile file(QStringLiteral(VARNEL_METAINFO_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VARNEL_METAINFO_FILE;
    QXmlStreamReader xml(&file);
    QStringList releases;
    QStringList addresses;
    QString id;
    QString launchable;
    QString icon;
    QString developer;
    // One pass over the whole document, wherever an element is nested: a url inside another
    // element counts among the addresses too. If an id or icon occurs twice, the later text wins.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("release"))
            releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (xml.name() == QLatin1String("id"))
            id = xml.readElementText();
        else if (xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
        else if (xml.name() == QLatin1String("icon"))
            icon = xml.readElementText();
        else if (xml.name() == QLatin1String("developer_name"))
            developer = xml.readElementText();
        else if (xml.name() == QLatin1String("url") || xml.name() == QLatin1String("image"))
            addresses << xml.readElementText();
    }
    // A parse error also ends the loop, so it is ruled out before the collected values are
    // compared.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Compares the whole list: exactly one release element, with the app's version. A second entry
    // for an older release would fail here.
    EXPECT_EQ(releases, QStringList{AppVersion::version()});
    // One lowercase reverse-DNS name for the id, the desktop file and the icon.
    EXPECT_EQ(id.toStdString(), "invalid.varnel.varnel");
    // For the id above this is "invalid.varnel.varnel.desktop".
    EXPECT_EQ(launchable, id + QStringLiteral(".desktop"));
    EXPECT_EQ(icon, id);
    EXPECT_EQ(developer, CompanyName);
    // Counts url and image elements together; the loop below would pass without checking anything
    // if the list were empty.
    ASSERT_EQ(addresses.size(), 3);
    for (const QString &address : addresses)
        EXPECT_TRUE(address.startsWith(GlobalModel::shared().website())) << address.toStdString();
}
