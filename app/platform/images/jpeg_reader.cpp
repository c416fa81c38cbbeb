// Qt's own JPEG reader passes a truncated file off as whole, with a grey rest, and logs the library's
// warnings.
#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <jpeglib.h>

#include <jerror.h> // Needs the configuration that jpeglib.h brings.

#include <algorithm>
#include <csetjmp>
#include <span>
#include <string>

#include <sys/stat.h>

namespace korvane::platform::images {
namespace {

/// How many blocks a scan may go through for each byte of the file. A scan of real photographs takes at least
/// a bit for each block, and a progressive one about ten scans; one of a flat grey, 18 blocks for a byte.
constexpr std::int64_t blocksForEachByte = 64;

/// The blocks that the current scan goes through.
std::int64_t blocksOfScan(const jpeg_decompress_struct& jpeg) {
    std::int64_t blocks = 0;
    for (const jpeg_component_info* component : std::span(jpeg.cur_comp_info, jpeg.comps_in_scan)) {
        blocks += std::int64_t{component->width_in_blocks} * component->height_in_blocks;
    }
    return blocks;
}

/// The library's decompressor, with its errors turned into a return value. It gives up on a file whose
/// scans would go through far more blocks than its size can code.
class Decompressor : public jpeg_decompress_struct {
public:
    explicit Decompressor(std::int64_t fileBytes)
        : jpeg_decompress_struct{}, blocksLeft_(fileBytes * blocksForEachByte) {
        err = jpeg_std_error(&errors_);
        errors_.error_exit = giveUp;
        errors_.emit_message = giveUpIfPixelsAreLost;
        progress_.progress_monitor = countScans;
        progress = &progress_;
        client_data = this;
    }

    /// To be called after the decompressor is created: only the first Exif data is kept, since a file may
    /// hold gigabytes of other markers.
    void keepExif() { jpeg_set_marker_processor(this, JPEG_APP0 + 1, readMetadata); }

    /// By its Exif data.
    [[nodiscard]] int orientation() const {
        return exif_.starts_with(exifLabel) ? exifOrientation(exif_) : 1;
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    ~Decompressor() { jpeg_destroy_decompress(this); }

    /// An error leaves `calls` by a long jump, so they must create nothing that has a destructor.
    [[nodiscard]] bool attempt(auto calls) {
        if (setjmp(escape_) != 0) {
            return false;
        }
        calls();
        return true;
    }

    /// Many writers leave out the end marker. Without it the file may still hold every pixel: a single scan
    /// that ran short has already failed, and a progressive file must have brought every coefficient to its
    /// last bit.
    [[nodiscard]] bool hasEveryPixel() {
        if (!endedEarly_ || jpeg_has_multiple_scans(this) == FALSE) {
            return true;
        }
        if (progressive_mode == FALSE) {
            return false;
        }
        const std::span components(coef_bits, static_cast<std::size_t>(num_components));
        return std::ranges::all_of(components, [](const int(&bits)[DCTSIZE2]) {
            return std::ranges::all_of(bits, [](int last) { return last == 0; });
        });
    }

    [[nodiscard]] std::unexpected<Error> lastFailure() const {
        const bool memory =
            errors_.msg_code == JERR_NO_BACKING_STORE || errors_.msg_code == JERR_IMAGE_TOO_BIG;
        return memory || tooMuchWork_ ? tooLarge() : damaged();
    }

    /// Counts the scan that has begun, and gives up when the file could not hold the work.
    [[nodiscard]] bool countScan() {
        if (input_scan_number != scansCounted_) {
            scansCounted_ = input_scan_number;
            blocksLeft_ -= blocksOfScan(*this);
            tooMuchWork_ = tooMuchWork_ || blocksLeft_ < 0;
        }
        return !tooMuchWork_;
    }

private:
    [[noreturn]] static void giveUp(j_common_ptr state) {
        std::longjmp(static_cast<Decompressor*>(state->client_data)->escape_, 1);
    }

    static int nextByte(j_decompress_ptr jpeg) {
        if (jpeg->src->bytes_in_buffer == 0) {
            // The file's source never suspends: at the end it makes up an end marker.
            jpeg->src->fill_input_buffer(jpeg);
        }
        --jpeg->src->bytes_in_buffer;
        return *jpeg->src->next_input_byte++;
    }

    static boolean readMetadata(j_decompress_ptr jpeg) {
        auto& exif = static_cast<Decompressor*>(jpeg->client_data)->exif_;
        long left = (nextByte(jpeg) << 8 | nextByte(jpeg)) - 2;
        if (exif.starts_with(exifLabel)) {
            jpeg->src->skip_input_data(jpeg, left);
            return TRUE;
        }
        exif.clear();
        for (; left > 0; --left) {
            exif += static_cast<char>(nextByte(jpeg));
        }
        return TRUE;
    }

    static void countScans(j_common_ptr state) {
        if (!static_cast<Decompressor*>(state->client_data)->countScan()) {
            giveUp(state);
        }
    }

    /// Other warnings are about oddities of which cameras write many.
    static void giveUpIfPixelsAreLost(j_common_ptr state, int /*level*/) {
        const int code = state->err->msg_code;
        if (code == JWRN_JPEG_EOF) {
            // The library goes on as if it had found the end marker, and says so if data was still due.
            static_cast<Decompressor*>(state->client_data)->endedEarly_ = true;
        } else if (code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_MUST_RESYNC) {
            giveUp(state);
        } else if (code == JWRN_BOGUS_PROGRESSION) {
            // Scans that go over coefficients again: a file can repeat one thousands of times.
            static_cast<Decompressor*>(state->client_data)->tooMuchWork_ = true;
            giveUp(state);
        }
    }

    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::string exif_;
    std::jmp_buf escape_{};
    bool endedEarly_ = false;
    std::int64_t blocksLeft_;
    int scansCounted_ = 0;
    bool tooMuchWork_ = false;
};

/// The library has fast paths for these fractions only.
unsigned reductionFor(const Decompressor& jpeg, int longestSide) {
    const unsigned side = std::max(jpeg.image_width, jpeg.image_height);
    unsigned reduction = 8;
    while (reduction > 1 && side / reduction < static_cast<unsigned>(longestSide)) {
        reduction /= 2;
    }
    return reduction;
}

/// Files hold the four inks inverted: 255 is none.
void inksToLight(QImage& image) {
    const std::span bytes(image.bits(), image.sizeInBytes());
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const auto pixel = bytes.subspan(i, 4);
        for (uchar& ink : pixel.first(3)) {
            ink = static_cast<uchar>(ink * pixel[3] / 255);
        }
        pixel[3] = 255;
    }
}

/// What the library holds besides the picture: every coefficient for a file of many scans, and a few rows of
/// blocks.
std::int64_t workingBytes(Decompressor& jpeg) {
    std::int64_t coefficients = 0;
    if (jpeg_has_multiple_scans(&jpeg) != FALSE) {
        for (const jpeg_component_info& component : std::span(jpeg.comp_info, jpeg.num_components)) {
            constexpr auto blockBytes = static_cast<std::int64_t>(DCTSIZE2 * sizeof(JCOEF));
            coefficients += std::int64_t{component.width_in_blocks} * component.height_in_blocks * blockBytes;
        }
    }
    return coefficients + std::int64_t{jpeg.image_width} * 64 * jpeg.num_components;
}

std::int64_t sizeOf(std::FILE* file) {
    struct stat status{};
    return ::fstat(::fileno(file), &status) == 0 ? status.st_size : 0;
}

} // namespace

Result<StoredImage> readJpeg(std::FILE* file, int longestSide, DecodeBudget& budget) {
    Decompressor jpeg(sizeOf(file));
    bool inks = false;
    if (!jpeg.attempt([&] {
            jpeg_create_decompress(&jpeg);
            jpeg.mem->max_memory_to_use = DecodeBudget::totalBytes;
            jpeg_stdio_src(&jpeg, file);
            jpeg.keepExif();
            jpeg_read_header(&jpeg, TRUE);
            inks = jpeg.out_color_space == JCS_CMYK;
            jpeg.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
            jpeg.scale_denom = reductionFor(jpeg, longestSide);
            jpeg_calc_output_dimensions(&jpeg);
            // Finer than is needed, if that is what fits.
            while (jpeg.scale_denom < 8 && budget.bytesFor(jpeg.output_width, jpeg.output_height,
                                                           workingBytes(jpeg)) > DecodeBudget::totalBytes) {
                jpeg.scale_denom *= 2;
                jpeg_calc_output_dimensions(&jpeg);
            }
        })) {
        return jpeg.lastFailure();
    }
    if (!jpeg.countScan()) {
        return tooLarge();
    }
    if (const auto claimed = budget.claim(jpeg.output_width, jpeg.output_height, workingBytes(jpeg));
        !claimed) {
        return std::unexpected(claimed.error());
    }
    QImage image(static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height),
                 QImage::Format_RGBX8888);
    if (image.isNull()) {
        return tooLarge();
    }
    if (!jpeg.attempt([&] {
            jpeg_start_decompress(&jpeg);
            while (jpeg.output_scanline < jpeg.output_height) {
                JSAMPROW row = image.scanLine(static_cast<int>(jpeg.output_scanline));
                jpeg_read_scanlines(&jpeg, &row, 1);
            }
        })) {
        return jpeg.lastFailure();
    }
    if (!jpeg.hasEveryPixel()) {
        return damaged();
    }
    if (inks) {
        inksToLight(image);
    }
    return StoredImage{std::move(image), jpeg.orientation()};
}

} // namespace korvane::platform::images
