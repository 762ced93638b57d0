/*
 * Plays nothing: a request succeeds when its path names a regular file, and the last music
 * accepted is reported as playing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <filesystem>

namespace Engine {

namespace {

bool IsReadableFile(const std::string& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return true;
    error = "no such file";
    return false;
}

}  // namespace

bool SilentAudioBackend::PlayMusic(const std::string& file, bool /*loop*/, std::string& error) {
    // Cleared before the check, so a refused file leaves no music playing.
    music_.clear();
    if (!IsReadableFile(file, error))
        return false;
    music_ = file;
    return true;
}

bool SilentAudioBackend::PlayEffect(const std::string& file, std::string& error) {
    return IsReadableFile(file, error);
}

}  // namespace Engine
