// Pictures that are not photographs but turn up among them: pages, screenshots and the like.
#pragma once

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace korvane::bench {

/// A kind of document, each seed one document of it. They need an application, for their fonts.
struct DocumentFamily {
    std::string name;
    std::function<QImage(unsigned seed)> make;
};

/// Those on which the feature print was developed, and others that it was kept from.
[[nodiscard]] std::vector<DocumentFamily> tunedDocuments();
[[nodiscard]] std::vector<DocumentFamily> heldOutDocuments();

/// Statements on one form: A4 at 150 dpi, the same row labels, and each its own address and amounts.
[[nodiscard]] QImage statement(unsigned seed);

} // namespace korvane::bench
