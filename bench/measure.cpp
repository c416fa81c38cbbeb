/*
 * Supplies the suites with timing, memory figures, checks and printed lines. Times are the least
 * of several runs by the steady clock, and memory comes from what Linux reports under /proc.
 * `require` turns work that went wrong into an exception, whereas a missed target only shows in
 * the printed line.
 */
#include "measure.h"

#include "support/temp_folder.h"

#include <korvane/descriptor.h>

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <thread>

namespace korvane::bench {
namespace {

double peakResidentBytes() {
    const std::string status = testing::readFile("/proc/self/status");
    const std::string_view label = "VmHWM:";
    // The kernel gives this figure in units of 1024 bytes. `stod` skips the blanks after the label
    // and stops at the unit.
    return std::stod(status.substr(status.find(label) + label.size())) * 1024;
}

// Leaves the line open and the stream aligned to the left, which `printVerdict` counts on when it
// pads its first word.
std::ostream& printFigure(std::string_view what, double figure, std::string_view unit) {
    return std::cout << std::left << std::setw(66) << what << std::right << std::fixed << std::setprecision(2)
                     << std::setw(10) << figure << ' ' << std::left << std::setw(6) << unit;
}

void printVerdict(std::string_view bound, double target, bool met) {
    // Switches from two fixed decimals to the shortest form, so that targets read as 1.5 or 12.
    // `printFigure` sets its own format again on the next line.
    std::cout << std::setw(8) << (met ? " met" : " MISSED") << bound << ' ' << std::defaultfloat
              << std::setprecision(10) << target << std::endl;
}

} // namespace

double bestOf(int runs, const Work& work) {
    return bestOfEach(runs, {work}).front();
}

std::vector<double> bestOfEach(int runs, const std::vector<Work>& works) {
    // Infinity gives way to the first run, whatever its time; with no runs it would remain.
    std::vector<double> best(works.size(), std::numeric_limits<double>::infinity());
    for (int run = 0; run < runs; ++run) {
        // Two works in three runs go A B A B A B, and the results keep the order of `works`.
        for (std::size_t index = 0; index < works.size(); ++index) {
            const auto start = std::chrono::steady_clock::now();
            works[index]();
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best[index] = std::min(best[index], elapsed.count());
        }
    }
    return best;
}

double threadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

double peakMemoryOf(const Work& work) {
    // Freed memory that the allocator still holds would be used again without showing.
    malloc_trim(0);
    // Writing 5 sets the recorded peak back to the present size. Otherwise, after an earlier peak
    // of 500 MB, work that grows from 100 to 300 MB would seem to need nothing. The flush gets it
    // written before the next reading.
    require((std::ofstream("/proc/self/clear_refs") << '5' << std::flush).good(), "the memory peak is reset");
    const double before = peakResidentBytes();
    work();
    return peakResidentBytes() - before;
}

double peakMemoryWithHelpersOf(const Work& work) {
    const auto residentBytes = [](const std::string& process) {
        std::ifstream statm("/proc/" + process + "/statm");
        double pages = 0;
        // The first number is the total size and the second the resident pages, so the second
        // overwrites the first. If the process has gone, the value stays 0.
        statm >> pages >> pages;
        return pages * static_cast<double>(sysconf(_SC_PAGESIZE));
    };
    const auto together = [&] {
        double bytes = residentBytes("self");
        // A child may end between the listing and this look; with an error code that gives an
        // empty path instead of an exception.
        std::error_code failed;
        for (const pid_t child : testing::childProcesses()) {
            // Until it starts its program, a child only shares the pages of this one.
            const std::string process = std::to_string(child);
            if (std::filesystem::read_symlink("/proc/" + process + "/exe", failed) !=
                std::filesystem::read_symlink("/proc/self/exe", failed)) {
                bytes += residentBytes(process);
            }
        }
        return bytes;
    };
    const double before = together();
    std::atomic<bool> done = false;
    double most = before;
    double ownGrowth = 0;
    {
        // Samples every 5 ms. The thread is joined at the end of this block, so `most` no longer
        // changes when it is read below.
        const std::jthread watch([&] {
            while (!done) {
                most = std::max(most, together());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        ownGrowth = peakMemoryOf(work);
        done = true;
    }
    // A short peak of this process can fall between two samples, but the kernel's own record
    // catches it, so the larger figure counts.
    return std::max(most - before, ownGrowth);
}

void runQuietly(const testing::Command& command) {
    const Descriptor nowhere(open("/dev/null", O_WRONLY | O_CLOEXEC));
    require(testing::Process(command, {.output = nowhere.get()}).wait() == 0, command.front() + " succeeds");
}

void require(bool condition, std::string_view what) {
    if (!condition) {
        throw std::runtime_error(std::string("expected that ").append(what));
    }
}

void print(std::string_view what, double figure, std::string_view unit) {
    printFigure(what, figure, unit) << std::endl;
}

void printAtMost(std::string_view what, double figure, double target, std::string_view unit) {
    printFigure(what, figure, unit);
    printVerdict("at most", target, figure <= target);
}

void printAtLeast(std::string_view what, double figure, double target, std::string_view unit) {
    printFigure(what, figure, unit);
    printVerdict("at least", target, figure >= target);
}

void muteWindowRaises() {
    // The static is initialised once, so a second call does not install the filter again and make
    // it its own `report`.
    static const QtMessageHandler report =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.endsWith(u"raise()")) {
                report(type, context, text);
            }
        });
}

} // namespace korvane::bench
