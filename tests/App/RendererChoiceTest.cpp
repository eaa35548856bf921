// The renderer the app picks: software unless the user names one.
#include "RendererChoice.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// One set of environment variables and the expected answer. The name becomes the end of the test's
// name, so it must be unique and made of letters, digits and underscores.
struct Case
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> variables;
    bool leftToTheApp;
};

class RendererChoiceCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(RendererChoiceCases, LeavesTheUsersChoiceInForce)
{
    // Starts empty, not from the system environment, so variables set on the test machine cannot
    // change the result.
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_EQ(RendererChoice::leftToTheApp(environment), GetParam().leftToTheApp);
}

// A variable set to an empty text counts as not named: both set to "" expect true, while "opengl"
// in one of them expects false. The first case runs as
// Environments/RendererChoiceCases.LeavesTheUsersChoiceInForce/nothing_named.
INSTANTIATE_TEST_SUITE_P(
    Environments, RendererChoiceCases,
    ::testing::Values(Case{"nothing_named", {}, true}, Case{"empty_values_name_nothing",
                                                             {{"QT_QUICK_BACKEND", ""}, {"QSG_RHI_BACKEND", ""}}, true},
                      Case{"quick_backend_named", {{"QT_QUICK_BACKEND", "software"}}, false},
                      Case{"rhi_backend_named", {{"QSG_RHI_BACKEND", "opengl"}}, false},
                      Case{"other_variables_alone", {{"QT_QPA_PLATFORM", "offscreen"}}, true}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// The built app with neither variable set draws its first frame with the
// software renderer.
TEST(RendererChoiceLaunch, TheAppDrawsWithTheSoftwareRendererByDefault)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Either variable, inherited from the shell running the tests, would count as the user's
    // choice and hide the default.
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    environment.remove(QStringLiteral("QSG_RHI_BACKEND"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings and data go to the temporary folder, which keeps the run apart from the user's own.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("VARNEL_STARTUP_PROBE"), QStringLiteral("1"));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(VARNEL_BINARY_DIR "/varnel"), {});
    ASSERT_TRUE(app.waitForFinished(30000)) << "the probe quits the app at its first frame";
    const QByteArray output = app.readAllStandardOutput();
    // The leading space and the line end make this match a whole last field, not part of a longer
    // value.
    EXPECT_TRUE(output.contains(" api=software\n")) << output.constData();
}

} // namespace
