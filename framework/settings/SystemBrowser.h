#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Framework::Settings {

// The desktop's web browser, reached through its opener. Only web addresses are opened, and the opener is
// started straight from an argument list, never through a shell, so nothing inside an address can run as a
// command. Tests hand in a launcher of their own.
class SystemBrowser {
public:
    // Starts a program from its argument list (the first element is the program, looked up on PATH);
    // answers whether it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpener = "xdg-open";

    // Opens with the desktop's opener.
    SystemBrowser();
    explicit SystemBrowser(Launcher launcher);

    // Refuses (with a warning) anything but an http or https address; otherwise hands the opener the
    // address as one argument. Answers whether the opener started.
    bool Open(const std::string& url) const;

    // "http://" or "https://" (any case), a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);

    // Starts the program detached from the game (it is never waited for and leaves no zombie behind) and
    // answers whether the program could be started at all.
    static bool Launch(const std::vector<std::string>& argv);

private:
    Launcher launcher_;
};

}  // namespace Modules::Framework::Settings
