/*
 * Reads whole files and writes new ones, reporting failures as a Stop. An OutputFile fills a stdio
 * stream, and its Completion decides what close and the destructor do with the draft: rename it,
 * keep it for a FileReplacement, or remove it if the work was cut short. FileReplacement hands out
 * such files and later renames their drafts as one group, after the caller has closed them.
 */
#include "base/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "base/stop.h"

namespace nuva {
namespace {

// Reads errno, so it must run before any call that could overwrite it.
std::string last_error() { return std::generic_category().message(errno); }

void remove_quietly(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
}

/// Puts the draft of `name` in its place; an error leaves the draft where it is.
std::error_code rename_draft(const std::string& name) {
    std::error_code error;
    std::filesystem::rename(draft_of(name), name, error);
    return error;
}

Stop cannot_replace(const std::string& name, const std::error_code& error) {
    return Stop(concat(name, ": cannot be replaced: ", error.message()));
}

}  // namespace

std::string draft_of(const std::string& name) { return name + ".new"; }

std::string read_file(const std::string& name) {
    // Asking for the size also turns away folders, pipes and devices.
    std::error_code error;
    const auto size = std::filesystem::file_size(name, error);
    if (error) throw Stop(concat(name, ": cannot be read: ", error.message()));

    std::string bytes(size, '\0');
    std::ifstream file(name, std::ios::binary);
    // A file that did not open fails here too, as does one that has shrunk since its size was
    // taken.
    if (!file.read(bytes.data(), std::ssize(bytes))) {
        throw Stop(concat(name, ": cannot be read: ", last_error()));
    }
    return bytes;
}

// The views point into the caller's text, which must outlive them. A final line end adds no empty
// line: "a\r\nb\n" gives "a" and "b", and an empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

Quantity at_point(std::string_view field, int i, int j) {
    return {concat(field, " at the point (", i, ", ", j, ")"), ""};
}

OutputFile::OutputFile(std::string name) : OutputFile(std::move(name), Completion::rename) {}

OutputFile OutputFile::log(std::string name) {
    return OutputFile(std::move(name), Completion::in_place);
}

OutputFile::OutputFile(std::string name, Completion completion)
    : name_(std::move(name)),
      draft_(completion == Completion::in_place ? name_ : draft_of(name_)),
      completion_(completion) {
    std::error_code ignored;
    // Opening a draft beside a folder would succeed, and the failure would come only at the
    // rename, after all the work of writing.
    if (std::filesystem::is_directory(name_, ignored)) {
        throw Stop(concat(name_, ": cannot be replaced: it is a folder"));
    }
    file_.reset(std::fopen(draft_.c_str(), "wb"));
    if (!file_) fail();
}

OutputFile::~OutputFile() {
    // A closed or moved-from object has no handle and must leave the draft alone, since another
    // owner may now be responsible for it.
    if (!file_) return;
    file_.reset();
    remove_unfinished_draft();
}

void OutputFile::write(std::string_view bytes) { write_binary(bytes); }

void OutputFile::write_binary(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) fail();
}

void OutputFile::print_row(const NumberForm& form, std::initializer_list<double> values,
                           std::string_view gap) {
    row_.clear();
    for (const double value : values) {
        if (!row_.empty()) row_ += gap;
        form.append(row_, checked(value, Precision::full, [&] { return item_after(row_); }));
    }
    row_ += '\n';
    write(row_);
}

void OutputFile::flush() {
    if (std::fflush(file_.get()) != 0) fail();
}

void OutputFile::close() {
    if (!file_) return;
    // The handle is given up before fclose, which ends the stream even when it fails, so the
    // destructor cannot close it twice. Buffered bytes may be written only now, hence the check.
    if (std::fclose(file_.release()) != 0) {
        // Removing the draft may change errno, which fail still has to report.
        const int failure = errno;
        remove_unfinished_draft();
        errno = failure;
        fail();
    }
    if (completion_ != Completion::rename) return;
    if (const std::error_code error = rename_draft(name_)) {
        remove_quietly(draft_);
        throw cannot_replace(name_, error);
    }
}

void OutputFile::remove_unfinished_draft() const {
    // A log keeps what it holds, and a draft found in place of this one marks a set cut short.
    if (completion_ != Completion::keep_found_draft && completion_ != Completion::in_place) {
        remove_quietly(draft_);
    }
}

void OutputFile::fail() const { throw Stop(concat(draft_, ": cannot be written: ", last_error())); }

Quantity OutputFile::item_after(std::string_view row) {
    // The lines already written are counted in the draft, only now that they are needed.
    flush();
    const std::size_t line = static_cast<std::size_t>(std::ranges::count(read_file(draft_), '\n') +
                                                      std::ranges::count(row, '\n')) +
                             1;
    // Without a line end rfind gives npos, and npos + 1 wraps to 0, so the whole row is taken.
    const std::string_view before = row.substr(row.rfind('\n') + 1);
    std::istringstream items{std::string(before)};
    const auto item = std::distance(std::istream_iterator<std::string>(items),
                                    std::istream_iterator<std::string>()) +
                      1;
    // The draft goes with the failed run, so a labelled line is named by its label too.
    const std::string_view label = before.substr(0, before.find_last_not_of(' ') + 1);
    if (label.empty() || !std::isalpha(static_cast<unsigned char>(label.front()))) {
        return {concat("item ", item, " of line ", line), ""};
    }
    return {concat("item ", item, " of line ", line, ", after \"", label, "\","), ""};
}

void OutputFile::refuse(double value, const Quantity& quantity) const {
    const bool too_large = std::isfinite(value);
    // Only single precision turns a finite number away.
    const std::string_view reason =
        too_large ? ", beyond the range of the single precision in which this file is written" : "";
    const std::string_view usual_cure =
        too_large ? "the scales of the input are too large"
                  : "the keys or tables on which it depends drive it out of the range of numbers";
    throw Stop(concat(name_, ": ", quantity.name, " would be ", value, reason, ": ",
                      quantity.cure.empty() ? usual_cure : std::string_view(quantity.cure)));
}

FileReplacement::~FileReplacement() {
    for (const Draft& draft : drafts_) {
        if (!draft.found) remove_quietly(draft_of(draft.name));
    }
}

OutputFile FileReplacement::open(const std::string& name) { return open_draft(name, false); }

OutputFile FileReplacement::open_last(const std::string& name) { return open_draft(name, true); }

OutputFile FileReplacement::open_draft(const std::string& name, bool last) {
    std::error_code ignored;
    // Looked up before the draft is opened, which would create it. symlink_status does not follow
    // links, so a dangling link counts as found too.
    const bool found =
        std::filesystem::exists(std::filesystem::symlink_status(draft_of(name), ignored));
    OutputFile draft(name, found ? OutputFile::Completion::keep_found_draft
                                 : OutputFile::Completion::keep_draft);
    // Recorded only after the open succeeded, so that the destructor does not remove a draft that
    // was not opened here.
    drafts_.push_back({name, found, last});
    return draft;
}

// Call this after each OutputFile is closed, for only close shows that the last buffered bytes
// were written. A failure at the first rename keeps the list, so the destructor removes the new
// drafts; a later failure empties it, and the remaining drafts stay.
void FileReplacement::commit() {
    std::stable_partition(drafts_.begin(), drafts_.end(),
                          [](const Draft& draft) { return !draft.last; });
    for (std::size_t k = 0; k < drafts_.size(); ++k) {
        // A copy, since clearing the list below would destroy the name that the message needs.
        const std::string name = drafts_[k].name;
        const std::error_code error = rename_draft(name);
        if (!error) continue;
        // Once some of the files are replaced, the drafts left over show that they do not match.
        if (k > 0) drafts_.clear();
        throw cannot_replace(name, error);
    }
    drafts_.clear();
}

}  // namespace nuva
