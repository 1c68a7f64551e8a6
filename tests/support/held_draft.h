// A fault that strikes between the drafts of a replacement and their commit: a draft that the run
// finds in its place, a pipe whose close holds the run until the fault is in place.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace nuva::test {

/// While it lives, `draft` is a full pipe. A run that writes it is held in its close until `fault`
/// has run, which it does as soon as the run has opened the draft.
class HeldDraft {
  public:
    HeldDraft(std::string draft, std::function<void()> fault) : draft_(std::move(draft)) {
        mkfifo(draft_.c_str(), 0644);
        // Reading and writing, the pipe never waits for a partner to open it.
        pipe_ = open(draft_.c_str(), O_RDWR | O_NONBLOCK);
        const std::array<char, 512> block{};
        while (write(pipe_, block.data(), block.size()) > 0) {
        }
        while (write(pipe_, block.data(), 1) > 0) {
        }
        opened_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(opened_, draft_.c_str(), IN_OPEN);
        thread_ = std::thread([this, fault = std::move(fault)] {
            if (!wait_for(opened_)) return;
            fault();
            // Each read makes room, so the run's writes go through and it moves on to its commit.
            std::array<char, 4096> bytes{};
            while (wait_for(pipe_)) {
                while (read(pipe_, bytes.data(), bytes.size()) > 0) {
                }
            }
        });
    }
    HeldDraft(const HeldDraft&) = delete;
    HeldDraft& operator=(const HeldDraft&) = delete;
    ~HeldDraft() {
        done_ = true;
        thread_.join();
        close(opened_);
        close(pipe_);
        std::filesystem::remove(draft_);
    }

  private:
    /// False once the holder is done.
    bool wait_for(int descriptor) const {
        constexpr int kLookEveryMs = 20;
        pollfd wanted{descriptor, POLLIN, 0};
        while (!done_) {
            if (poll(&wanted, 1, kLookEveryMs) > 0) return true;
        }
        return false;
    }

    std::string draft_;
    int pipe_ = -1;
    int opened_ = -1;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

}  // namespace nuva::test
