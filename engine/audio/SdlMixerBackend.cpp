#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlMixerBackend::MusicDeleter::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

void SdlMixerBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    // The program handles interrupts itself: it saves and quits through the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Ogg Vorbis is all the game ships; a mixer built without it cannot play the music.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A few effects may overlap (a purchase right after a tap); more than that is noise.
    Mix_AllocateChannels(8);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Freed while the device is still open, as SDL_mixer asks.
    musics_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerBackend::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer (") + (driver != nullptr ? driver : "no driver") + ")";
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // The mixer's master volume covers the effect channels only; the music has a volume of its own.
    Mix_MasterVolume(MixerVolume(volume_));
    Mix_VolumeMusic(MixerVolume(volume_));
}

bool SdlMixerBackend::PlayMusic(const std::string& file, bool loop, std::string& error) {
    StopMusic();
    auto found = musics_.find(file);
    if (found == musics_.end()) {
        std::unique_ptr<_Mix_Music, MusicDeleter> music(Mix_LoadMUS(file.c_str()));
        if (!music) {
            error = Mix_GetError();
            return false;
        }
        found = musics_.emplace(file, std::move(music)).first;
    }
    if (Mix_PlayMusic(found->second.get(), loop ? -1 : 1) != 0) {
        error = Mix_GetError();
        return false;
    }
    Mix_VolumeMusic(MixerVolume(volume_));
    music_ = file;
    return true;
}

void SdlMixerBackend::StopMusic() {
    Mix_HaltMusic();
    music_.clear();
}

std::string SdlMixerBackend::playingMusic() const {
    // A single play ends on its own; the mixer knows when.
    return Mix_PlayingMusic() != 0 ? music_ : std::string();
}

bool SdlMixerBackend::PlayEffect(const std::string& file, std::string& error) {
    auto found = chunks_.find(file);
    if (found == chunks_.end()) {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(file.c_str()));
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        found = chunks_.emplace(file, std::move(chunk)).first;
    }
    // Every channel busy: this one is skipped rather than cutting another short.
    Mix_PlayChannel(-1, found->second.get(), 0);
    return true;
}

}  // namespace Engine
