/*
 * Reads the fixed-column text of an equilibrium file into a Geqdsk and stops at the first fault.
 * Records keeps a cursor that only moves forward, so the read functions must be called in the
 * order in which the file holds its parts. The sizes from the title line set the lengths of the
 * later lists, so a wrong size shifts everything behind it. Parts that the run does not need are
 * still passed over, to bring the cursor to the next one. Faults leave as a Stop built by
 * Records::fault, which supplies the file and the current line.
 */
#include "output/geqdsk_reader.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "base/files.h"
#include "output/geqdsk_layout.h"
#include "settings/file_fault.h"
#include "settings/settings.h"
#include "settings/tables.h"

namespace nuva {
namespace {

using namespace geqdsk;

/// The lines of the file, read one after the other by column widths.
class Records {
  public:
    // `file_` is only a view, and the lines are views too, so the text and the file name must
    // outlive this object.
    Records(std::string_view text, const std::string& file)
        : lines_(split_lines(text)), ends_in_a_line_(!text.ends_with('\n')), file_(file) {}

    // Must be called before integer or is_blank, which look at the current line; before the first
    // call there is none. `item` only serves the message.
    void next_line(std::string_view item) {
        if (line_ == lines_.size()) throw fault(concat("the file ends before ", item));
        ++line_;
    }

    /// A blank field is 0. `layout`, where given, says where the integer belongs.
    int integer(int column, int width, std::string_view name, std::string_view layout = {}) const {
        const std::string_view text = field(column, width);
        const std::optional<int> value = text.empty() ? 0 : parse_integer(text);
        if (!value) {
            throw fault(concat(name, ": ", excerpt(text), " is not an integer",
                               layout.empty() ? "" : ": ", layout));
        }
        return *value;
    }

    bool is_blank(int column, int width) const { return field(column, width).empty(); }

    /// The five reals of the next line, with 0 for those that the reduced layout leaves out.
    std::vector<double> scalars(std::string_view names) {
        // One line is taken however many numbers it holds: a line with a single real gives that
        // value and four zeros.
        next_line(names);
        std::vector<double> values;
        for (int k = 0; k < kRealsPerLine; ++k) {
            const std::string_view text = field(k * kRealWidth, kRealWidth);
            values.push_back(text.empty() ? 0.0 : real(text, names));
        }
        return values;
    }

    /// The list grows with what is read, so a false count cannot claim memory.
    std::vector<double> list(int count, std::string_view name) {
        std::vector<double> values;
        for (int k = 0; k < count; ++k) values.push_back(real(entry(k, count, name), name));
        return values;
    }

    /// Passes over a list that the run does not use; it may hold NaN or Infinity.
    void skip_list(int count, std::string_view name) {
        for (int k = 0; k < count; ++k) {
            const std::string_view text = entry(k, count, name);
            // NaN, Inf and Infinity all contain an n and are let through. Any other entry must
            // still parse, so columns out of step are noticed here too.
            if (text.find_first_of("Nn") == std::string_view::npos) real(text, name);
        }
    }

    Stop fault(std::string_view what, std::vector<std::string> report = {}) const {
        return file_fault(file_, std::max<std::size_t>(line_, 1), what, std::move(report));
    }

  private:
    /// The text of a field of the current line, without the blanks around it.
    std::string_view field(int column, int width) const {
        const std::string_view line = lines_[line_ - 1];
        // A line may end before the column, and the field then counts as blank.
        if (std::ssize(line) <= column) return {};
        const std::string_view text =
            line.substr(static_cast<std::size_t>(column), static_cast<std::size_t>(width));
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) return {};
        // Without a final line break the last number may be cut short, and a stump such as 1.2345
        // of 1.2345E+05 would still parse. A field of the last line is therefore accepted only at
        // its full width.
        if (std::ssize(text) < width && ends_in_a_line_ && line_ == lines_.size()) {
            throw fault("the file ends in the middle of a number");
        }
        return text.substr(start, text.find_last_not_of(' ') + 1 - start);
    }

    // Entry k sits in field k % 5, and the cursor moves on at each fifth entry, k = 0 included, so
    // a list starts on a new line. Seven values take two lines, with the second begun at k = 5.
    // Unlike in scalars, a blank field is a fault.
    std::string_view entry(int k, int count, std::string_view name) {
        const int place = k % kRealsPerLine;
        // At the end of the text the cursor stays put, and the empty field leads to the message
        // about missing values.
        const bool ended = place == 0 && line_ == lines_.size();
        if (place == 0 && !ended) ++line_;
        const std::string_view text = ended ? "" : field(place * kRealWidth, kRealWidth);
        if (text.empty()) {
            throw fault(concat(name, ": the file holds only ", k, " of the ", count,
                               " values that its counts announce"));
        }
        return text;
    }

    double real(std::string_view text, std::string_view name) const {
        const std::optional<double> value = parse_real(text);
        if (!value) throw fault(concat(name, ": ", excerpt(text), " is not a finite number"));
        return *value;
    }

    std::vector<std::string_view> lines_;
    // True if the text lacks a final line break.
    bool ends_in_a_line_;
    std::string_view file_;
    std::size_t line_ = 0;  // of the current record, from 1
};

void read_sizes(Records& records, Geqdsk& g) {
    constexpr int kStart = kLabelWidth + kDateWidth;
    const std::string layout =
        concat("eqdsk_file must give idum, nw and nh in ", kSizeWidth, " columns each from column ",
               kStart + 1, " of its first line on, after ", kLabelWidth, " columns of label and ",
               kDateWidth, " of date");
    // Sizes written too early leave these fields blank, which must not read as a size of 0.
    const auto size = [&](int column, const char* name) {
        if (records.is_blank(column, kSizeWidth)) {
            throw records.fault(concat("columns ", column + 1, " to ", column + kSizeWidth,
                                       " hold no ", name, ": ", layout));
        }
        return records.integer(column, kSizeWidth, name, layout);
    };
    records.next_line("its title line");
    // The value is dropped; the call only makes sure that these columns hold an integer or blanks.
    records.integer(kStart, kSizeWidth, "idum", layout);
    g.nw = size(kStart + kSizeWidth, "nw");
    g.nh = size(kStart + 2 * kSizeWidth, "nh");
    // nw is also the length of each profile, hence the larger minimum than for nh.
    if (g.nw < kTableOrder) {
        throw records.fault(concat("nw is ", g.nw, " and must be at least ", kTableOrder),
                            too_few_points(g.nw, kTableOrder));
    }
    if (g.nh < 2) throw records.fault(concat("nh is ", g.nh, " and must be at least 2"));
}

void read_scalars(Records& records, Geqdsk& g) {
    const std::vector<double> box = records.scalars("rdim, zdim, rcentr, rleft, zmid");
    g.rdim = box[0];
    g.zdim = box[1];
    g.rcentr = box[2];
    // This also catches blank fields, which scalars has turned into 0.
    if (std::min({g.rdim, g.zdim, g.rcentr}) <= 0.0) {
        throw records.fault(concat("rdim, zdim and rcentr are ", g.rdim, ", ", g.zdim, " and ",
                                   g.rcentr, " and must be positive"));
    }
    // bcentr is the last of the five; the others on this line are only checked as numbers.
    g.bcentr = records.scalars("rmaxis, zmaxis, simag, sibry, bcentr").back();
    // These two lines are read for their place in the file, and their values are not kept.
    records.scalars("current, simag, rmaxis");
    records.scalars("zmaxis, sibry");
}

void read_flux_map(Records& records, Geqdsk& g) {
    // Four digits each: the product fits an int.
    const std::vector<double> values = records.list(g.nw * g.nh, "psirz");
    // The map is allocated only after the file has proved to hold all nw * nh values.
    g.psirz = Field(g.nw, g.nh);
    auto value = values.begin();
    for_each_point(g.psirz, [&](int i, int j) { g.psirz(i, j) = *value++; });
}

void split_pairs(const std::vector<double>& pairs, std::vector<double>& r, std::vector<double>& z) {
    // Values at even places go to r, those at odd places to z: 1.0, 0.2, 1.1, 0.3 gives r = 1.0,
    // 1.1 and z = 0.2, 0.3. Callers pass an even count, so both lists end up equally long.
    for (std::size_t k = 0; k < pairs.size(); ++k) (k % 2 == 0 ? r : z).push_back(pairs[k]);
}

void read_outlines(Records& records, Geqdsk& g) {
    records.next_line("nbbbs, the number of boundary points");
    const int nbbbs = records.integer(0, kCountWidth, "nbbbs");
    // The reduced layout leaves this count blank, which reads as 0.
    const int limitr = records.integer(kCountWidth, kCountWidth, "limitr");
    // Without this test a negative count would pass as an empty list.
    if (nbbbs < 0 || limitr < 0) {
        throw records.fault(
            concat("nbbbs and limitr are ", nbbbs, " and ", limitr, " and must not be negative"));
    }
    if (nbbbs == 0) throw records.fault("nbbbs is 0: the file has no boundary points");
    split_pairs(records.list(2 * nbbbs, "rbbbs, zbbbs"), g.rbbbs, g.zbbbs);
    // With limitr = 0 the list takes no line and both vectors stay empty.
    split_pairs(records.list(2 * limitr, "rlim, zlim"), g.rlim, g.zlim);
}

}  // namespace

// Whatever follows the limiter points is not looked at, so a file may carry further text there.
Geqdsk parse_geqdsk(std::string_view text, const std::string& file) {
    Records records(text, file);
    Geqdsk g;
    read_sizes(records, g);
    read_scalars(records, g);
    g.fpol = records.list(g.nw, "fpol");
    g.pres = records.list(g.nw, "pres");
    records.skip_list(g.nw, "ffprim");
    records.skip_list(g.nw, "pprime");
    read_flux_map(records, g);
    records.skip_list(g.nw, "qpsi");
    read_outlines(records, g);
    return g;
}

}  // namespace nuva
