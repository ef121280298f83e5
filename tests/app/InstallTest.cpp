// The install step: `cmake --install` of this build into a temporary prefix (through DESTDIR), the installed program
// run from there, and the desktop files checked by the desktop's own validators.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/ProgramRun.h"
#include "tests/support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

using AppTesting::OnPath;
using AppTesting::Quote;
using AppTesting::Result;
using AppTesting::RunCommand;

// The desktop entry, the icon and the metainfo file share this base name, and the tests build
// their paths from it, so renaming the files in the install step means changing it here too.
constexpr const char* AppId = "com.kovrin.lexaline";

// A file that cannot be opened gives an empty string and no error, so the checks on its content
// fail.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One install into a fresh staging folder, shared by the tests below.
class InstallTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. DESTDIR is put in front of the prefix, so the
    // files land in stage/opt/lexaline-install-test below the temporary folder.
    static void SetUpTestSuite() {
        staging = new Engine::Testing::TempDir();
        const std::string command = "DESTDIR=" + Quote((staging->Path() / "stage").string()) + " " +
                                    Quote(LEXALINE_CMAKE) + " --install " + Quote(LEXALINE_BUILD_DIR) +
                                    " --prefix /opt/lexaline-install-test";
        // The result is kept instead of being checked here, so that SetUp can report a failed
        // install for each test.
        install = new Result(RunCommand(command));
    }
    static void TearDownTestSuite() {
        delete install;
        delete staging;
        install = nullptr;
        staging = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so a broken install shows its own
    // output instead of a series of missing files.
    void SetUp() override { ASSERT_EQ(install->exitCode, 0) << install->output; }

    // The right-hand path has no leading slash on purpose: joining an absolute path would replace
    // the staging folder and point at the real /opt.
    static fs::path Prefix() { return staging->Path() / "stage/opt/lexaline-install-test"; }
    // The installed program run headless for 120 frames on level 1 from a folder of its own, the resource override
    // unset unless `environment` sets it.
    static Result RunInstalled(const fs::path& data, const std::string& environment = "") {
        // Starting in the staging folder keeps a relative path from finding the source tree's
        // resources by chance. env applies -u before its assignments, so a value in `environment`
        // still takes effect; that text goes to the shell as it is, so the caller must quote it.
        return RunCommand("cd " + Quote(staging->String()) + " && env -u LEXALINE_RESOURCE_DIR " + environment + " " +
                          Quote((Prefix() / "bin/lexaline").string()) + " --headless --level 1 --frames 120 --data-dir " +
                          Quote(data.string()));
    }

    static Engine::Testing::TempDir* staging;
    static Result* install;
};

Engine::Testing::TempDir* InstallTest::staging = nullptr;
Result* InstallTest::install = nullptr;

TEST_F(InstallTest, InstallsEveryFileUnderTheDestdirAndNothingAtThePrefixItself) {
    for (const std::string& relative :
         {std::string("bin/lexaline"), std::string("share/lexaline/levels"), std::string("share/lexaline/Tamber"),
          std::string("share/applications/") + AppId + ".desktop",
          std::string("share/icons/hicolor/256x256/apps/") + AppId + ".png",
          std::string("share/metainfo/") + AppId + ".metainfo.xml"}) {
        EXPECT_TRUE(fs::exists(Prefix() / relative)) << relative;
    }
    EXPECT_FALSE(fs::exists(Prefix() / "share/lexaline/README.md"));
    // Shows that DESTDIR was respected. A folder of this name already present on the machine would
    // fail the check as well.
    EXPECT_FALSE(fs::exists("/opt/lexaline-install-test"));
    // The icon is a PNG picture.
    EXPECT_EQ(ReadFile(Prefix() / "share/icons/hicolor/256x256/apps" / (std::string(AppId) + ".png")).substr(0, 8),
              "\x89PNG\r\n\x1a\n");
}

TEST_F(InstallTest, TheInstalledProgramRunsOnItsInstalledResources) {
    Engine::Testing::TempDir dir;
    const Result r = RunInstalled(dir.Path() / "data");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The program's message is compared with the path free of symbolic links, which matters where
    // the temporary folder is reached through one. canonical throws if the folder does not exist.
    const fs::path resources = fs::canonical(Prefix() / "share/lexaline");
    // The newline at the end pins the whole path, so a longer path that merely begins with this
    // one does not match.
    EXPECT_NE(r.output.find(", resources in " + resources.string() + "\n"), std::string::npos) << r.output;
    // Nothing is read from the build's source tree; the level (its set a resource) opened.
    EXPECT_EQ(r.output.find(LEXALINE_SOURCE_RESOURCES), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Start option: opening level 1"), std::string::npos) << r.output;
}

TEST_F(InstallTest, TheEnvironmentStillNamesAnotherResourceFolder) {
    Engine::Testing::TempDir dir;
    const fs::path other = fs::canonical(Prefix() / "share/lexaline");
    fs::create_directory(dir.Path() / "resources");
    // The copy puts the contents straight into the target, with no extra lexaline folder in
    // between. The same resources under another path let the logged folder alone tell which set
    // was used.
    fs::copy(other, dir.Path() / "resources", fs::copy_options::recursive);
    const Result r = RunInstalled(dir.Path() / "data", "LEXALINE_RESOURCE_DIR=" + Quote((dir.Path() / "resources").string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The folder is expected just as the variable names it, not resolved.
    EXPECT_NE(r.output.find(", resources in " + (dir.Path() / "resources").string() + "\n"), std::string::npos)
        << r.output;
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
    if (!OnPath("desktop-file-validate") || !OnPath("appstreamcli")) {
        GTEST_SKIP() << "desktop-file-utils and appstream are not installed (scripts/setup installs them)";
    }
    const fs::path entry = Prefix() / "share/applications" / (std::string(AppId) + ".desktop");
    const Result desktop = RunCommand("desktop-file-validate " + Quote(entry.string()));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    // The validator can print warnings and still exit with 0, so its output has to be empty too.
    EXPECT_EQ(desktop.output, "") << desktop.output;
    const fs::path metainfo = Prefix() / "share/metainfo" / (std::string(AppId) + ".metainfo.xml");
    // With --no-net the validation does not depend on a network connection.
    const Result appstream = RunCommand("appstreamcli validate --no-net " + Quote(metainfo.string()));
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
    // Ties the metainfo to this build: it must have a release entry for the version compiled into
    // the test. LEXALINE_VERSION has to be a string literal, as it is joined with its neighbours
    // at compile time.
    EXPECT_NE(ReadFile(metainfo).find("<release version=\"" LEXALINE_VERSION "\""), std::string::npos);
}

}  // namespace
