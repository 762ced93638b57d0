#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace AppTesting {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One run of the built program's console on `store`, fed with `commands` (one JSON line each) in `folder`:
// the answers in order. A run that does not end well, an answer missing or one that is not ok fails the
// calling test.
inline std::vector<Engine::Json> RunConsole(const std::filesystem::path& folder,
                                            const std::filesystem::path& store,
                                            const std::vector<std::string>& commands) {
    const std::filesystem::path in = folder / "in.jsonl";
    const std::filesystem::path out = folder / "out.txt";
    const std::filesystem::path err = folder / "err.txt";
    {
        std::ofstream script(in, std::ios::binary | std::ios::trunc);
        for (const std::string& c : commands) script << c << "\n";
    }
    const std::string run = "APIARY_LOG= APIARY_CONTENT='" + std::string(APIARY_TEST_CONTENT_DIR) + "' '" +
                            std::string(APIARY_BINARY_DIR) + "/app/apiary' --console --store '" +
                            store.string() + "' <'" + in.string() + "' >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(err);
    std::vector<Engine::Json> answers;
    std::istringstream lines(ReadText(out));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            answers.push_back(Engine::Json::parse(line));
    }
    EXPECT_EQ(answers.size(), commands.size()) << ReadText(out);
    for (std::size_t i = 0; i < answers.size() && i < commands.size(); ++i)
        EXPECT_TRUE(answers[i].value("ok", false)) << i << ": " << commands[i] << " -> " << answers[i].dump();
    return answers;
}

// A fresh store starts on the legal screen: this answers its popup as its accept button does. The player
// then stands in worker zone 2, where the tutorial begins.
inline std::string AcceptLegalCommand() {
    return R"({"cmd":"legal","accept":true})";
}

inline std::string TapCommand(const std::string& path) {
    return R"({"cmd":"tap","path":")" + path + "\"}";
}

}  // namespace AppTesting
