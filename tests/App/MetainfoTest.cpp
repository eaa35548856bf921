// The AppStream metainfo that software centres show for the installed app.
#include "AppVersion.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

TEST(Metainfo, ReleaseIsTheVersionTheAppShows)
{
    QFile file(QStringLiteral(VARNEL_METAINFO_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VARNEL_METAINFO_FILE;
    QXmlStreamReader xml(&file);
    QStringList releases;
    QString launchable;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("release"))
            releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(releases, QStringList{AppVersion::version()});
    EXPECT_EQ(launchable, QStringLiteral("varnel.desktop"));
}
