// A disk that is nearly full, for the tests of what a failed write leaves behind.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace nuva::test {

/// While it lives, no file of the process grows beyond `bytes`, and a write beyond that fails as
/// it would on a full disk, rather than ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

  private:
    using Handler = void (*)(int);
    Handler handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved_{};
};

}  // namespace nuva::test
