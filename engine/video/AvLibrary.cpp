#include "engine/video/AvLibrary.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <stdexcept>

namespace kl {
namespace {

// The shared libraries the headers were built against, named at configure time.
const std::vector<std::string>& BuiltAgainst() {
    static const std::vector<std::string> files = {KITLINE_AVUTIL_LIBRARY, KITLINE_SWRESAMPLE_LIBRARY,
                                                   KITLINE_SWSCALE_LIBRARY, KITLINE_AVCODEC_LIBRARY,
                                                   KITLINE_AVFORMAT_LIBRARY};
    return files;
}

// Looks `name` up in every opened library: each function lives in one of them.
template <typename Function>
bool Bind(const std::vector<void*>& objects, const char* name, Function& slot, std::string& missing) {
    for (void* object : objects) {
        // SDL logs nothing here but sets its error, which a later lookup may overwrite.
        slot = reinterpret_cast<Function>(SDL_LoadFunction(object, name));
        if (slot != nullptr) return true;
    }
    missing = name;
    return false;
}

#define KL_BIND(function) Bind(objects, #function, av.function, missing)

bool BindAll(const std::vector<void*>& objects, AvLibrary& av, std::string& missing) {
    return KL_BIND(av_log_set_level) && KL_BIND(av_strerror) && KL_BIND(av_channel_layout_default) &&
           KL_BIND(av_channel_layout_uninit) && KL_BIND(av_frame_alloc) && KL_BIND(av_frame_free) &&
           KL_BIND(av_frame_unref) && KL_BIND(av_packet_alloc) && KL_BIND(av_packet_free) &&
           KL_BIND(av_packet_unref) && KL_BIND(avcodec_alloc_context3) && KL_BIND(avcodec_free_context) &&
           KL_BIND(avcodec_parameters_to_context) && KL_BIND(avcodec_open2) && KL_BIND(avcodec_send_packet) &&
           KL_BIND(avcodec_receive_frame) && KL_BIND(avformat_open_input) && KL_BIND(avformat_find_stream_info) &&
           KL_BIND(avformat_close_input) && KL_BIND(av_find_best_stream) && KL_BIND(av_read_frame) &&
           KL_BIND(sws_getCachedContext) && KL_BIND(sws_scale) && KL_BIND(sws_freeContext) &&
           KL_BIND(swr_alloc_set_opts2) && KL_BIND(swr_init) && KL_BIND(swr_get_out_samples) &&
           KL_BIND(swr_convert) && KL_BIND(swr_free);
}

#undef KL_BIND

void Unload(const std::vector<void*>& objects) {
    for (void* object : objects) SDL_UnloadObject(object);
}

std::string Joined(const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += (text.empty() ? "" : ", ") + file;
    return text;
}

struct Loaded {
    std::optional<AvLibrary> library;
    std::string error;
};

Loaded LoadOnce() {
    Loaded loaded;
    loaded.library = AvLibrary::Open(BuiltAgainst(), loaded.error);
    if (!loaded.library) {
        log::Error("Video: FFmpeg is not available, no clip can play: {}", loaded.error);
        return loaded;
    }
    // Failures reach the game's log; the libraries' own console output would only repeat them.
    loaded.library->av_log_set_level(AV_LOG_QUIET);
    return loaded;
}

}  // namespace

std::optional<AvLibrary> AvLibrary::Open(const std::vector<std::string>& files, std::string& error) {
    std::vector<void*> objects;
    for (const std::string& file : files) {
        void* object = SDL_LoadObject(file.c_str());
        if (object == nullptr) {
            error = file + " could not be loaded: " + SDL_GetError();
            Unload(objects);
            return std::nullopt;
        }
        objects.push_back(object);
    }
    AvLibrary av;
    std::string missing;
    if (!BindAll(objects, av, missing)) {
        error = "no function " + missing + " in " + Joined(files);
        Unload(objects);
        return std::nullopt;
    }
    // Kept loaded until the process ends: a decoder may be destroyed as late as that.
    return av;
}

const AvLibrary* AvLibrary::Load(std::string& error) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

const AvLibrary& Av() {
    std::string error;
    const AvLibrary* library = AvLibrary::Load(error);
    if (library == nullptr) throw std::logic_error("FFmpeg is used before it was loaded: " + error);
    return *library;
}

}  // namespace kl
