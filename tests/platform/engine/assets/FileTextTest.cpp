/*
 * Checks ReadFileText against real files in a temporary folder that the fixture makes before each
 * test and removes after it. One test compares contents byte for byte; the other walks a table of
 * unreadable paths and compares the exact error text. Write puts a file in that folder and returns
 * the path the tests hand to the reader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/FileText.h"

using namespace engine;

namespace {

class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "unwind-filetext-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own buffer, and
        // pattern holds the real folder name once it returns.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = m_dir + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string m_dir;
};

TEST_F(FileTextTest, ReadsEveryByteOfTheFile) {
    // The length keeps the text from ending at its inner NUL: 15 written bytes and the literal's
    // closing NUL make 16.
    const std::string bytes = std::string("{\"a\": 1}\0tail\r\n", 16) + std::string(40000, 'x');
    FileText f = ReadFileText(Write("asset.json", bytes));
    ASSERT_TRUE(f.ok()) << f.error;
    EXPECT_EQ(f.text, bytes);

    FileText empty = ReadFileText(Write("empty.json", ""));
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_EQ(empty.text, "");
}

TEST_F(FileTextTest, SaysWhyAFileCannotBeRead) {
    const std::string big = Write("big.json", std::string(1001, ' '));
    std::filesystem::create_directory(m_dir + "/folder.json");
    struct Case {
        std::string path;
        size_t maxBytes;
        const char* why;
    } cases[] = {
        {m_dir + "/missing.json", 1000, "no such file or directory"},
        {m_dir + "/folder.json", 1000, "is a directory"},
        {big, 1000, "larger than 1000 bytes"},
        // A device that never ends is cut off at the limit instead of filling the memory.
        {"/dev/zero", 1000, "larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileText f = ReadFileText(c.path, c.maxBytes);
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.error, c.why);
        EXPECT_TRUE(f.text.empty());
    }
    // The limit is inclusive: the same 1001 bytes that fail at 1000 are read at 1001.
    EXPECT_TRUE(ReadFileText(big, 1001).ok());
}

}  // namespace
