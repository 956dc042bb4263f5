/*
 * Reads a clip once from start to end, timing its video packets without decoding them and turning
 * its audio into samples of the wanted format. ScanClip sorts packets by stream: video ones go to
 * PacketEnd, audio ones to the decoder, whose frames DrainAudio hands to Convert. At the end of
 * the file the decoder is flushed before the resampler, because its last frames still have to pass
 * through the resampler.
 */
#include "engine/video/ClipScan.h"

#include "engine/video/MediaInput.h"


#include <algorithm>
#include <memory>

namespace kl {
namespace {

struct ResamplerFreer {
    void operator()(SwrContext* context) const { Av().swr_free(&context); }
};
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

// Set up from a decoded frame: a decoder may settle its layout and format only once it
// has decoded something.
Resampler MakeResampler(AVFrame& frame, AudioFormat sound) {
    AVChannelLayout outLayout;
    Av().av_channel_layout_default(&outLayout, sound.channels);
    SwrContext* raw = nullptr;
    int code = Av().swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_S16, sound.rate, &frame.ch_layout,
                                   static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    Av().av_channel_layout_uninit(&outLayout);
    // Owned before the result is checked, so a context that swr_init refuses is freed on return.
    Resampler resampler(raw);
    if (code < 0 || Av().swr_init(resampler.get()) < 0) return nullptr;
    return resampler;
}

// Appends what the resampler gives for `frame` (null: what it still holds) to `samples`.
void Convert(SwrContext& resampler, const AVFrame* frame, AudioFormat sound, std::vector<std::int16_t>& samples) {
    int inCount = frame != nullptr ? frame->nb_samples : 0;
    // An upper bound per channel, so the vector is grown to it and then cut to what was made: in
    // stereo, room for 1100 adds 2200 values, and 1024 made keep 2048 of them.
    int room = Av().swr_get_out_samples(&resampler, inCount);
    if (room <= 0) return;
    std::size_t start = samples.size();
    samples.resize(start + static_cast<std::size_t>(room * sound.channels));
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + start);
    const auto** in = frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    int made = Av().swr_convert(&resampler, &out, room, in, inCount);
    // A failed conversion returns a negative count; taken as 0, it leaves the samples as they were
    // before the call.
    samples.resize(start + static_cast<std::size_t>(std::max(made, 0) * sound.channels));
}

void DrainAudio(AVCodecContext& codec, AVFrame& frame, Resampler& resampler, AudioFormat sound,
                std::vector<std::int16_t>& samples) {
    // A negative code also means that the decoder wants more input, so it ends the loop without
    // counting as a failure.
    while (Av().avcodec_receive_frame(&codec, &frame) >= 0) {
        if (!resampler) resampler = MakeResampler(frame, sound);
        if (resampler) Convert(*resampler, &frame, sound, samples);
        Av().av_frame_unref(&frame);
    }
}

// Seconds from the stream's start to the packet's end. With a time base of 1/1000, pts 2000, no
// duration, 25 frames a second and a start time of 0, that is 2 + 0.04 = 2.04. A packet without
// any time stamp gives 0, which cannot raise the caller's maximum.
double PacketEnd(const AVPacket& packet, const AVStream& stream) {
    std::int64_t pts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (pts == AV_NOPTS_VALUE) return 0;
    std::int64_t duration = packet.duration;
    double end = static_cast<double>(pts + duration) * av_q2d(stream.time_base);
    if (duration <= 0 && stream.avg_frame_rate.num > 0) end += 1.0 / av_q2d(stream.avg_frame_rate);
    if (stream.start_time != AV_NOPTS_VALUE) end -= static_cast<double>(stream.start_time) * av_q2d(stream.time_base);
    return end;
}

}  // namespace

bool ScanClip(const std::filesystem::path& file, AudioFormat sound, ClipScan& out, std::string& error) {
    media::Format format = media::OpenFile(file, error);
    if (!format) return false;
    media::StreamDecoder video = media::OpenStream(*format, AVMEDIA_TYPE_VIDEO, error);
    // OpenStream writes no error for an absent stream, so the text is set here; for a stream
    // without a codec it has already done so.
    if (video.index < 0) {
        error = "has no video stream";
        return false;
    }
    if (!video.codec) return false;
    out.width = video.codec->width;
    out.height = video.codec->height;

    // Kept apart from error: an audio stream that cannot be opened does not fail the scan, it only
    // leaves the samples empty.
    std::string audioError;
    media::StreamDecoder audio;
    if (sound.Wanted()) audio = media::OpenStream(*format, AVMEDIA_TYPE_AUDIO, audioError);
    Resampler resampler;

    media::Packet packet(Av().av_packet_alloc());
    media::Frame frame(Av().av_frame_alloc());
    int videoPackets = 0;
    while (Av().av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == video.index) {
            ++videoPackets;
            // The maximum and not the last value, since packets come in decoding order and a frame
            // shown earlier may arrive later.
            out.videoLength = std::max(out.videoLength, PacketEnd(*packet, *format->streams[video.index]));
        } else if (audio.codec && packet->stream_index == audio.index) {
            if (Av().avcodec_send_packet(audio.codec.get(), packet.get()) >= 0)
                DrainAudio(*audio.codec, *frame, resampler, sound, out.samples);
        }
        Av().av_packet_unref(packet.get());
    }
    if (audio.codec) {
        // The null packet makes the decoder give up the frames it has held back.
        Av().avcodec_send_packet(audio.codec.get(), nullptr);
        DrainAudio(*audio.codec, *frame, resampler, sound, out.samples);
    }
    if (resampler) Convert(*resampler, nullptr, sound, out.samples);
    if (videoPackets == 0 || out.width <= 0 || out.height <= 0) {
        error = "has no video frames";
        return false;
    }
    return true;
}

}  // namespace kl
