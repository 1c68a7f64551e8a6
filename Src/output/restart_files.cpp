/*
 * Saves fields bit for bit and reads them back for a later run. The writers put each file as a
 * draft into a FileReplacement. On the way back read_restart_size supplies the n by which
 * read_restart_data judges the size of a field's file, and the parse functions do the work on text
 * or bytes already in memory. Input that fails a check ends the run with a Stop that names the
 * file.
 */
#include "output/restart_files.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/stop.h"
#include "settings/tables.h"

namespace nuva {
namespace {

constexpr std::size_t kMarkerSize = 4;
constexpr std::size_t kValueSize = 8;
// A record takes 4 + 8 + 4 = 16 bytes, so a 3 x 3 field fills 144.
constexpr std::size_t kRecordSize = kValueSize + 2 * kMarkerSize;

void check_size(std::uintmax_t size, int n, const std::string& file) {
    const auto points = static_cast<std::uintmax_t>(n) * static_cast<std::uintmax_t>(n);
    // The remainder is tested too because the division drops a broken last record: 150 bytes give
    // 9 records, right for n = 3, but leave 6 bytes over.
    if (size % kRecordSize != 0 || size / kRecordSize != points) {
        throw Stop(concat(file, ": its ", size, " bytes are not the ", n, " x ", n, " field that ",
                          kGridSizeFile, " announces"));
    }
}

/// A length of 8 whose bytes were stored in another order moves the 8 into another byte.
void check_byte_order(std::uint64_t before, std::uint64_t after, const std::string& file) {
    // The bytes 00 00 00 08 of a big-endian length, read lowest byte first, give 8 << 24 =
    // 134217728.
    constexpr std::uint64_t kBigEndianLength = kValueSize << 24;
    const bool moved =
        before == (kValueSize << 8) || before == (kValueSize << 16) || before == kBigEndianLength;
    if (!moved || after != before) return;
    throw Stop(concat(
        file, ": is ",
        before == kBigEndianLength ? "big-endian" : "in a byte order other than little-endian",
        ", but restart files are read little-endian: write it on a little-endian "
        "machine, or convert it"));
}

void append_little_endian(std::string& bytes, std::uint64_t word, std::size_t size) {
    // Shifting the value, not copying memory, gives the same bytes on every machine: a length of 8
    // becomes 08 00 00 00.
    for (std::size_t k = 0; k < size; ++k) bytes += static_cast<char>(word >> (8 * k) & 0xFFU);
}

/// Reads a word off the front of `bytes`.
std::uint64_t take_little_endian(std::string_view& bytes, std::size_t size) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < size; ++k) {
        // Plain char may be signed, and a byte such as F0 would then be negative; the cast keeps
        // it at 240.
        word |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
    }
    bytes.remove_prefix(size);
    return word;
}

}  // namespace

std::string restart_file(std::string_view name) { return concat(name, "bin.out"); }

void write_restart_data(FileReplacement& files, const Field& field, std::string_view name) {
    OutputFile file = files.open(restart_file(name));
    std::string records;
    // With j outside and i inside, i runs fastest, as the reader expects. Each row is gathered
    // first and written in one piece.
    for (int j = 1; j <= field.nz(); ++j) {
        records.clear();
        for (int i = 1; i <= field.nx(); ++i) {
            const double value =
                file.checked(field(i, j), Precision::full, [&] { return at_point(name, i, j); });
            append_little_endian(records, kValueSize, kMarkerSize);
            append_little_endian(records, std::bit_cast<std::uint64_t>(value), kValueSize);
            append_little_endian(records, kValueSize, kMarkerSize);
        }
        file.write_binary(records);
    }
    file.close();
}

void write_restart_size(FileReplacement& files, int nx, int nz) {
    OutputFile file = files.open(kGridSizeFile);
    file.print(nx);
    file.print(nz);
    file.close();
}

Field read_restart_data(int n, std::string_view name) {
    const std::string file = restart_file(name);
    // A file of the wrong size is turned away before it is read, however large it is.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error) check_size(size, n, file);
    return parse_restart_data(read_file(file), n, file);
}

Field parse_restart_data(std::string_view bytes, int n, const std::string& file) {
    check_size(bytes.size(), n, file);
    Field field(n, n);
    // Each call takes the next 16 bytes off `bytes`, so the points must be visited in the order in
    // which they were written. The size check above ensures that the bytes do not run out.
    for_each_point(field, [&](int i, int j) {
        const std::uint64_t before = take_little_endian(bytes, kMarkerSize);
        field(i, j) = std::bit_cast<double>(take_little_endian(bytes, kValueSize));
        const std::uint64_t after = take_little_endian(bytes, kMarkerSize);
        if (before != kValueSize || after != kValueSize) {
            // A file in another byte order already fails at its first record, so that cause is
            // looked for only there.
            if (i == 1 && j == 1) check_byte_order(before, after, file);
            throw Stop(concat(file, ": the record of the point (", i, ", ", j, ") is damaged"));
        }
    });
    return field;
}

int read_restart_size() {
    // The grid-size file is replaced last, so its draft outlives a replacement that was cut short.
    const std::string draft = draft_of(kGridSizeFile);
    std::error_code error;
    // symlink_status does not follow a link, so even a link whose target is gone counts as a
    // draft.
    if (std::filesystem::exists(std::filesystem::symlink_status(draft, error))) {
        throw Stop(
            concat(draft,
                   ": left by a run that ended while replacing the restart files, which "
                   "may not match one another: run again the run that saved them, or delete ",
                   draft, " if you know that they are whole"));
    }
    return parse_restart_size(read_file(kGridSizeFile));
}

int parse_restart_size(std::string_view text) {
    constexpr double kLargest = 1e9;
    const std::vector<double> sizes = parse_columns(text, kGridSizeFile, 1)[0];
    // The upper bound keeps the cast to int in range. The comparison with floor turns away 65.5,
    // and also a NaN, which passes both range tests.
    if (sizes.empty() || sizes[0] < 3.0 || sizes[0] > kLargest ||
        sizes[0] != std::floor(sizes[0])) {
        throw Stop(
            concat(kGridSizeFile, ": must begin with the size of the saved grid, 3 or more"));
    }
    return static_cast<int>(sizes[0]);
}

}  // namespace nuva
