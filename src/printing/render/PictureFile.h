#pragma once
// A picture read through the program's one opener: a pipe or a device in
// place of an image would hold the toolkit's loader for good.

#include "InputFile.h"

#include <QImage>

#include <cstddef>
#include <string>

namespace dvx {

// Far more than the listing's pictures.
inline constexpr std::size_t kPictureFileMaxSize = 32 * 1024 * 1024;

// The picture, or a null image when the file is missing, refused or no
// picture.
inline QImage readPicture(const std::string& path) {
    std::string bytes;
    QImage picture;
    if (!readWholeFile(path, bytes, kPictureFileMaxSize)) {
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<int>(bytes.size()));
    }
    return picture;
}

} // namespace dvx
