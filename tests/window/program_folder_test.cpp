// The program's folder, where it finds its pictures: the running program
// file's, up to and including its last slash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <utility>

#include "zorvan_00.h"

// Only a forward slash separates folders: a name without one gives an empty folder, backslashes
// are ordinary characters, and a name that ends in a slash is kept whole.
TEST(ProgramFolder, RunsUpToAndIncludingTheLastSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/zorvan/zorvan", "/usr/lib/zorvan/"},
        {"/zorvan", "/"},
        {"//server/share/prog", "//server/share/"},
        {"zorvan", ""},
        {"", ""},
        {"C:\\Games\\Puzzle\\prog.exe", ""},
        {"/home/a\\b/prog", "/home/a\\b/"},
        {"/odd//path/", "/odd//path/"},
        {"rel/ative/prog", "rel/ative/"},
    };
    TForm1 form;
    for (const auto& [exename, folder] : cases) {
        form.setexedir(exename);
        EXPECT_EQ(form.exedir, folder) << exename;
        EXPECT_EQ(form.picpath, folder) << exename;
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    TForm1 form;
    form.FormCreate(&form);
    const std::string exe = QCoreApplication::applicationFilePath().toStdString();
    // The + 1 keeps the slash itself; with no slash, rfind's npos + 1 wraps to 0 and the expected
    // folder is empty, as for "zorvan" above.
    EXPECT_EQ(form.exedir, exe.substr(0, exe.rfind('/') + 1));
    EXPECT_FALSE(form.mask().isEmpty());
}
