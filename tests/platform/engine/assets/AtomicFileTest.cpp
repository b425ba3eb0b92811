/*
 * Checks that WriteFileAtomically replaces a file as a whole, keeps its permissions and leaves the
 * target alone when it fails. It returns an empty string on success and a reason otherwise. Each
 * test gets a fresh folder, where counting the entries reveals a forgotten temporary file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/AtomicFile.h"

using engine::WriteFileAtomically;
namespace fs = std::filesystem;

namespace {

class AtomicFile : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder;
    // leftovers under the same id are cleared first.
    AtomicFile() : dir(fs::temp_directory_path() / ("unwind-atomic-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AtomicFile() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts direct entries only, so a folder with something inside is still one.
    size_t Files() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir;
};

}  // namespace

TEST_F(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
    const fs::path file = dir / "game_config.json";
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the replacement starts.
    std::ofstream(file) << "old content that is longer than the new";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_EQ(WriteFileAtomically(file.string(), "new"), "");
    EXPECT_EQ(Read(file), "new");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Files(), 1u);  // no temporary file left
}

TEST_F(AtomicFile, AFailureLeavesTheTargetAndNoTemporaryFile) {
    // A folder where the file should be: the rename fails after the temporary file was written.
    const fs::path folder = dir / "asset.json";
    fs::create_directories(folder / "inside");
    const std::string why = WriteFileAtomically(folder.string(), "text");
    EXPECT_NE(why.find("rename"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(Files(), 1u);

    EXPECT_NE(WriteFileAtomically((dir / "no-such-folder" / "a.json").string(), "x"), "");
}
