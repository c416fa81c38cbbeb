#include "previews/background_load.h"

#include <QCoreApplication>

namespace korvane::previews {
namespace {

/// Not Qt's global pool: QImage waits for that one when it scales, also on the main thread.
struct Pools {
    Pools() {
        thumbnails.setMaxThreadCount(4);
        // The decoders use Qt's plugins, which go with the application.
        qAddPostRoutine([] {
            poolFor(Lane::preview).waitForDone();
            poolFor(Lane::thumbnails).waitForDone();
        });
    }

    QThreadPool preview;
    QThreadPool thumbnails;
};

} // namespace

QThreadPool& poolFor(Lane lane) {
    static Pools pools;
    return lane == Lane::preview ? pools.preview : pools.thumbnails;
}

} // namespace korvane::previews
