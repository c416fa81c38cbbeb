// The helper's side. It works on one file at a time, and may hold what it held at rest, the bytes that its
// parent lent it from the decode budget, and `unclaimedBytes` besides, for what a reader takes before it
// knows the size of the picture.
#include "platform/images/decode_budget.h"
#include "platform/images/helper_wire.h"
#include "platform/images/picture_helper.h"
#include "platform/images/readers.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThreadPool>

#include <linux/close_range.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace korvane::platform {
namespace {

using images::Say;

constexpr std::int64_t unclaimedBytes = std::int64_t{32} << 20;
/// What the PDF library may take to draw a page, beside the page.
constexpr std::int64_t pageWorkingBytes = std::int64_t{96} << 20;

/// A field of /proc/self/status, in bytes.
std::int64_t statusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stoll(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers reserve terabytes of address space at start, which RLIMIT_AS or RLIMIT_DATA would refuse
// them. Under them the helper watches what it holds instead, and ends itself when that passes what it may
// hold, loosely, since the sanitizers hold more for each block, and keep what was freed for a while.
std::atomic<std::int64_t> mostResident = std::numeric_limits<std::int64_t>::max();

void watchResident() {
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (statusBytes("VmRSS") > mostResident) {
                ::_exit(3);
            }
        }
    }).detach();
}

void allow(std::int64_t rest, std::int64_t bytes) {
    mostResident = rest + 3 * bytes + (std::int64_t{128} << 20);
}

std::int64_t inUse() {
    return statusBytes("VmRSS");
}
#else
void watchResident() {}

/// The kernel refuses the helper any private memory beyond `bytes` above `rest`.
void allow(std::int64_t rest, std::int64_t bytes) {
    const rlimit limit{.rlim_cur = static_cast<rlim_t>(rest + bytes), .rlim_max = RLIM_INFINITY};
    ::setrlimit(RLIMIT_DATA, &limit);
}

std::int64_t inUse() {
    return statusBytes("VmData");
}
#endif

/// What this file's work may take: what was in use before it, and what has been lent to it.
struct Allowance {
    std::int64_t rest = 0;
    std::int64_t lent = 0;
};
Allowance allowance;

Result<> borrow(std::int64_t bytes) {
    const Say said{.kind = Say::claim, .bytes = bytes};
    char granted = 0;
    if (!images::sendAll(images::helperSocket, &said, sizeof said) ||
        !images::receiveAll(images::helperSocket, &granted, 1)) {
        ::_exit(0);
    }
    if (granted != 1) {
        return images::tooLarge();
    }
    allowance.lent += bytes;
    allow(allowance.rest, unclaimedBytes + allowance.lent);
    return {};
}

Result<QImage> firstPage(int descriptor, int longestSide) {
    QFile pdf;
    if (!pdf.open(descriptor, QIODevice::ReadOnly) || !pdf.seek(0)) {
        return failure(pdf.errorString());
    }
    QImageReader reader(&pdf, "pdf");
    reader.setAutoDetectImageFormat(false);
    reader.setBackgroundColor(Qt::white);
    const QSize page = reader.size();
    if (page.isEmpty()) {
        return images::damaged();
    }
    const QSize size = page.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo({1, 1});
    images::DecodeBudget budget(longestSide);
    if (const auto claimed = budget.claim(size.width(), size.height(), pageWorkingBytes); !claimed) {
        return std::unexpected(claimed.error());
    }
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) {
        return images::damaged();
    }
    image.convertTo(QImage::Format_RGB32);
    return image;
}

bool tell(const Result<QImage>& made) {
    if (!made) {
        const QString& text = made.error().text;
        const Say said{.kind = Say::error, .textUnits = static_cast<std::int32_t>(text.size())};
        return images::sendAll(images::helperSocket, &said, sizeof said) &&
               images::sendAll(images::helperSocket, text.data(), text.size() * sizeof(QChar));
    }
    const Say said{.kind = Say::picture, .width = made->width(), .height = made->height()};
    if (!images::sendAll(images::helperSocket, &said, sizeof said)) {
        return false;
    }
    for (int y = 0; y < made->height(); ++y) {
        if (!images::sendAll(images::helperSocket, made->constScanLine(y), std::size_t{4} * made->width())) {
            return false;
        }
    }
    return true;
}

bool answer(const images::Ask& asked, Descriptor file) {
    allowance = {.rest = inUse()};
    allow(allowance.rest, unclaimedBytes);
    const int longestSide = std::max(asked.longestSide, 1);
    return tell(!file ? images::damaged()
                : asked.what == static_cast<std::uint8_t>(Picture::page)
                    ? firstPage(file.get(), longestSide)
                    : images::decodeHere(std::move(file), longestSide));
}

} // namespace

int servePictures() {
    // Only the socket is meant for it.
    ::syscall(SYS_close_range, images::helperSocket + 1, ~0U, 0);
    // A decoder that runs out of memory may throw, or end the process; either is the end of this helper.
    std::set_terminate([] { ::_exit(2); });
    const rlimit noCore{};
    ::setrlimit(RLIMIT_CORE, &noCore);
    int argumentCount = 1;
    std::array<char*, 2> arguments{const_cast<char*>("korvane-pictures"), nullptr};
    const QCoreApplication application(argumentCount, arguments.data());
    // QImage scales on threads of this pool and waits for them; a thread that the limit keeps from starting
    // would keep it waiting. Their stacks count as memory too.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->setStackSize(512 * 1024);
    images::DecodeBudget::lendFrom(borrow);
    watchResident();

    for (;;) {
        images::Ask asked{};
        int received = -1;
        if (!images::receiveAll(images::helperSocket, &asked, sizeof asked, &received)) {
            return 0;
        }
        if (!answer(asked, Descriptor(received))) {
            return 0;
        }
        // What the work freed goes back while the parent carries on, so that it is not held at rest.
        malloc_trim(0);
    }
}

} // namespace korvane::platform
