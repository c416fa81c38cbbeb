// The picture helper: a program of its own, so that it links only what decoding needs.
#include "platform/images/picture_helper.h"

int main() {
    return korvane::platform::servePictures();
}
