#include "engine/notifications/DesktopNotifier.h"

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The four entry points we use, by their documented C signatures (gboolean is an int, the notification an
// opaque object).
using InitFn = int (*)(const char*);
using NewFn = void* (*)(const char*, const char*, const char*);
using ShowFn = int (*)(void*, void**);
using UnrefFn = void (*)(void*);

struct Library {
    InitFn init = nullptr;
    NewFn create = nullptr;
    ShowFn show = nullptr;
    UnrefFn unref = nullptr;
};

// What the worker thread shares with the notifier; kept alive by both, so a worker still stuck in a call
// when the game quits finds it intact afterwards.
struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::tuple<std::string, std::string, std::string>> messages;
    bool stop = false;
    bool busy = false;
};

class LibnotifyNotifier final : public DesktopNotifier {
public:
    explicit LibnotifyNotifier(const Library& library) : queue_(std::make_shared<Queue>()) {
        worker_ = std::thread([library, queue = queue_] { Run(library, *queue); });
    }
    ~LibnotifyNotifier() override {
        bool busy = false;
        {
            std::lock_guard lock(queue_->mutex);
            queue_->stop = true;
            queue_->messages.clear();
            busy = queue_->busy;
        }
        queue_->wake.notify_all();
        // A call that hangs on the bus must not hold up the quit; the library is never unloaded.
        if (busy)
            worker_.detach();
        else
            worker_.join();
    }

    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        {
            std::lock_guard lock(queue_->mutex);
            queue_->messages.emplace_back(title, text, icon);
        }
        queue_->wake.notify_one();
        return true;
    }
    std::string Name() const override { return "libnotify"; }

private:
    static void Run(const Library& library, Queue& queue) {
        for (;;) {
            std::tuple<std::string, std::string, std::string> message;
            {
                std::unique_lock lock(queue.mutex);
                queue.wake.wait(lock, [&] { return queue.stop || !queue.messages.empty(); });
                if (queue.stop)
                    return;
                message = std::move(queue.messages.front());
                queue.messages.pop_front();
                queue.busy = true;
            }
            const auto& [title, text, icon] = message;
            if (void* notification = library.create(title.c_str(), text.c_str(), icon.c_str())) {
                library.show(notification, nullptr);
                library.unref(notification);
            }
            std::lock_guard lock(queue.mutex);
            queue.busy = false;
        }
    }

    std::shared_ptr<Queue> queue_;
    std::thread worker_;
};

}  // namespace

bool DesktopNotifier::HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime != nullptr && *runtime != '\0' &&
           std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

std::unique_ptr<DesktopNotifier> DesktopNotifier::OpenDesktop(const std::string& appName) {
    // Without a bus the library would try to start one of its own: not the game's business.
    if (!HasSessionBus()) {
        Log::Info("No session bus: reminders are listed, not shown");
        return nullptr;
    }
    void* handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        Log::Info("No libnotify: reminders are listed, not shown");
        return nullptr;
    }
    Library library;
    library.init = reinterpret_cast<InitFn>(dlsym(handle, "notify_init"));
    library.create = reinterpret_cast<NewFn>(dlsym(handle, "notify_notification_new"));
    library.show = reinterpret_cast<ShowFn>(dlsym(handle, "notify_notification_show"));
    library.unref = reinterpret_cast<UnrefFn>(dlsym(handle, "g_object_unref"));
    if (library.init == nullptr || library.create == nullptr || library.show == nullptr ||
        library.unref == nullptr || library.init(appName.c_str()) == 0) {
        Log::Info("libnotify could not start: reminders are listed, not shown");
        return nullptr;
    }
    return std::make_unique<LibnotifyNotifier>(library);
}

}  // namespace Engine
