/*
 * Opens a media file and a decoder for one of its streams. OpenFile has to succeed first: it loads
 * the libraries that the other functions reach through Av(), which throws without them.
 */
#include "engine/video/MediaInput.h"

namespace kl::media {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}

Format OpenFile(const std::filesystem::path& file, std::string& error) {
    if (AvLibrary::Load(error) == nullptr) {
        error = "cannot be played: " + error;
        return nullptr;
    }
    AVFormatContext* raw = nullptr;
    if (int code = Av().avformat_open_input(&raw, file.string().c_str(), nullptr, nullptr); code < 0) {
        error = "cannot be opened: " + ErrorText(code);
        return nullptr;
    }
    // Owned only from here, as avformat_open_input frees the context itself when it fails.
    Format format(raw);
    if (int code = Av().avformat_find_stream_info(format.get(), nullptr); code < 0) {
        error = "has no readable streams: " + ErrorText(code);
        return nullptr;
    }
    return format;
}

StreamDecoder OpenStream(AVFormatContext& format, AVMediaType type, std::string& error) {
    StreamDecoder out;
    const AVCodec* decoder = nullptr;
    int index = Av().av_find_best_stream(&format, type, -1, -1, &decoder, 0);
    // The error is left untouched here; from the next line on, a set index with a null codec tells
    // of a stream that cannot be decoded.
    if (index < 0) return out;
    out.index = index;
    if (decoder == nullptr) {
        error = "has a stream with no decoder";
        return out;
    }
    Codec codec(Av().avcodec_alloc_context3(decoder));
    if (!codec || Av().avcodec_parameters_to_context(codec.get(), format.streams[index]->codecpar) < 0) {
        error = "has a stream whose decoder cannot be set up";
        return out;
    }
    // Has to come before avcodec_open2, which sets up the threading.
    codec->thread_count = 1;
    if (int code = Av().avcodec_open2(codec.get(), decoder, nullptr); code < 0) {
        error = "has a stream whose decoder cannot be opened: " + ErrorText(code);
        return out;
    }
    // Handed over only once opened, so a codec that is not null is ready for packets.
    out.codec = std::move(codec);
    return out;
}

}  // namespace kl::media
