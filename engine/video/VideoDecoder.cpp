/*
 * Turns a media file into timed RGBA pictures on one worker thread. Work scans the file and
 * publishes its size, length and samples; Decode then reads packets, scales the frames and passes
 * them to Push, which blocks while the queue is full until Pop makes room. Both threads meet under
 * mutex_: room_ wakes the worker, changed_ wakes a waiting caller. The state leaves Preparing
 * once, for Ready with the first queued picture or for Failed when there is none.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/video/MediaInput.h"


#include <memory>

namespace kl {
namespace {

// The scaler's vector code stores whole blocks of this many bytes.
constexpr int kRowAlignment = 64;

// Rounds a row of four-byte pixels up to a multiple of 64: width 540 needs 2160 bytes and gets
// 2176, while width 16 needs exactly 64 and stays there.
int PaddedPitch(int width) { return (width * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment; }

struct ScalerFreer {
    void operator()(SwsContext* context) const { Av().sws_freeContext(context); }
};

// Counts from the stream's own start: with a time base of 1/1000, a start of 500 and a timestamp
// of 1500, the result is 1 second. A frame without a timestamp gets time 0, so it is due at once.
double PictureTime(const AVFrame& frame, const AVStream& stream) {
    std::int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return 0;
    if (stream.start_time != AV_NOPTS_VALUE) pts -= stream.start_time;
    return static_cast<double>(pts) * av_q2d(stream.time_base);
}

}  // namespace

VideoDecoder::VideoDecoder(std::filesystem::path file, int width, int height, AudioFormat sound,
                           std::size_t queueLength)
    : file_(std::move(file)),
      sound_(sound),
      queueLength_(queueLength < 1 ? 1 : queueLength),
      width_(width),
      height_(height),
      worker_([this](std::stop_token stop) { Work(stop); }) {}

// The join happens as worker_ is destroyed. Being declared last it goes first, so the mutex, queue
// and conditions outlive the thread.
VideoDecoder::~VideoDecoder() {
    worker_.request_stop();
    room_.notify_all();
}

VideoDecoder::State VideoDecoder::GetState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecoder::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

double VideoDecoder::Length() const {
    std::lock_guard lock(mutex_);
    return scan_.videoLength;
}

int VideoDecoder::Width() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int VideoDecoder::Height() const {
    std::lock_guard lock(mutex_);
    return height_;
}

int VideoDecoder::Pitch() const { return PaddedPitch(Width()); }

// The move leaves the stored vector empty, so a second call returns no samples.
std::vector<std::int16_t> VideoDecoder::TakeSamples() {
    std::lock_guard lock(mutex_);
    return std::move(scan_.samples);
}

std::optional<double> VideoDecoder::NextTime() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.front().time;
}

bool VideoDecoder::Pop(Picture& picture) {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        picture = std::move(queue_.front());
        queue_.pop_front();
    }
    room_.notify_all();
    return true;
}

// An empty queue alone may only mean that the worker is behind.
bool VideoDecoder::Finished() const {
    std::lock_guard lock(mutex_);
    return decodedAll_ && queue_.empty();
}

void VideoDecoder::WaitUntilPrepared(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return state_ != State::Preparing; });
}

// The last two conditions end the wait when no further picture will come.
void VideoDecoder::WaitForPicture(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return !queue_.empty() || decodedAll_ || state_ == State::Failed; });
}

void VideoDecoder::Fail(std::string error) {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        error_ = std::move(error);
        queue_.clear();
    }
    changed_.notify_all();
}

void VideoDecoder::Work(std::stop_token stop) {
    ClipScan scan;
    std::string error;
    if (!ScanClip(file_, sound_, scan, error)) return Fail(error);
    {
        std::lock_guard lock(mutex_);
        // One missing dimension replaces both: 640 by 0 asked of a 1920 by 1080 clip gives 1920 by
        // 1080.
        if (width_ <= 0 || height_ <= 0) {
            width_ = scan.width;
            height_ = scan.height;
        }
        scan_ = std::move(scan);
    }
    Decode(stop);
}

bool VideoDecoder::Decode(std::stop_token stop) {
    std::string error;
    media::Format format = media::OpenFile(file_, error);
    media::StreamDecoder video;
    if (format) video = media::OpenStream(*format, AVMEDIA_TYPE_VIDEO, error);
    if (!video.codec) {
        Fail(error.empty() ? "has no video stream" : error);
        return false;
    }
    const AVStream& stream = *format->streams[video.index];
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    media::Packet packet(Av().av_packet_alloc());
    media::Frame frame(Av().av_frame_alloc());
    int pictures = 0;

    // Converts and queues every picture the decoder has ready; false when told to stop.
    auto drain = [&]() {
        while (Av().avcodec_receive_frame(video.codec.get(), frame.get()) >= 0) {
            // sws_getCachedContext reuses the old context or frees it, so ownership is released to
            // it first and the result is taken back below.
            SwsContext* cached = Av().sws_getCachedContext(
                scaler.release(), frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width_,
                height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            scaler.reset(cached);
            // Without a scaler the picture is dropped and decoding goes on; if that happens to
            // every picture, the count stays 0 and the clip fails.
            if (!scaler) return true;
            Picture picture;
            picture.time = PictureTime(*frame, stream);
            // Read without the lock: only this worker writes the size, and it did so before
            // Decode.
            int pitch = PaddedPitch(width_);
            // The extra block gives the scaler's whole-block writes room past the last row.
            picture.pixels.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height_) + kRowAlignment);
            std::uint8_t* planes[1] = {picture.pixels.data()};
            int pitches[1] = {pitch};
            Av().sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, pitches);
            Av().av_frame_unref(frame.get());
            ++pictures;
            if (!Push(stop, std::move(picture))) return false;
        }
        return true;
    };

    bool going = true;
    while (going && !stop.stop_requested() && Av().av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == video.index && Av().avcodec_send_packet(video.codec.get(), packet.get()) >= 0)
            going = drain();
        Av().av_packet_unref(packet.get());
    }
    if (going && !stop.stop_requested()) {
        // A null packet flushes the codec, which may still hold back its last pictures.
        Av().avcodec_send_packet(video.codec.get(), nullptr);
        going = drain();
    }
    // Being told to stop is no failure, so the state stays as it is.
    if (!going || stop.stop_requested()) return false;
    if (pictures == 0) {
        Fail("has no decodable pictures");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        decodedAll_ = true;
        state_ = State::Ready;
    }
    changed_.notify_all();
    return true;
}

bool VideoDecoder::Push(std::stop_token stop, Picture picture) {
    {
        std::unique_lock lock(mutex_);
        // The stop token ends this wait too; otherwise a full queue would keep the destructor's
        // join waiting forever.
        room_.wait(lock, stop, [this] { return queue_.size() < queueLength_; });
        if (stop.stop_requested()) return false;
        queue_.push_back(std::move(picture));
        // The clip is ready to play once its first picture is there.
        if (state_ == State::Preparing) state_ = State::Ready;
    }
    changed_.notify_all();
    return true;
}

}  // namespace kl
