#include "framework/settings/SystemBrowser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace Modules::Framework::Settings {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Only what is safe after fork() happens in the children: no allocation, no locks.
[[noreturn]] void ReportAndExit(int fd, int error) {
    ssize_t written = 0;
    do {
        written = ::write(fd, &error, sizeof error);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
}

}  // namespace

SystemBrowser::SystemBrowser() : launcher_(&SystemBrowser::Launch) {}

SystemBrowser::SystemBrowser(Launcher launcher) : launcher_(std::move(launcher)) {}

bool SystemBrowser::Open(const std::string& url) const {
    if (!IsWebAddress(url)) {
        Engine::Log::Warning("Not a web address, not opened: {0}", url);
        return false;
    }
    return launcher_ && launcher_({kOpener, url});
}

bool SystemBrowser::IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    // A host must follow the scheme.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool SystemBrowser::Launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty())
        return false;
    // Everything the children need is made before forking.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The grandchild writes errno here when exec fails; a successful exec closes it (close-on-exec), so the
    // read below ends as soon as the program runs or could not be run.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        Engine::Log::Warning("Could not start {0}: {1}", argv.front(), std::strerror(errno));
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        Engine::Log::Warning("Could not start {0}: {1}", argv.front(), std::strerror(error));
        return false;
    }
    if (child == 0) {
        // The child only forks the program and leaves, so the program is adopted by init and never has to
        // be waited for by the game.
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            ReportAndExit(report[1], errno);
        if (grandchild == 0) {
            ::execvp(args[0], args.data());
            ReportAndExit(report[1], errno);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        Engine::Log::Warning("Could not start {0}: {1}", argv.front(), std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace Modules::Framework::Settings
