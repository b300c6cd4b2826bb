/*
 * Gives each test its own new folder under /tmp, which Write fills and TearDown deletes with all
 * it holds. GoogleTest builds a fresh fixture per test, so no files carry over.
 */
#pragma once
// A folder of files for one test, removed after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace cli_test {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char path[] = "/tmp/cli-files-XXXXXX";
        folder_ = mkdtemp(path);
    }
    void TearDown() override { std::system(("rm -rf " + folder_).c_str()); }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = folder_ + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a child process reads it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string folder_;
};

}  // namespace cli_test
