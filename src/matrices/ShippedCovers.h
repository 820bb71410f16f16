#pragma once
// The matrices collection as the optimised reduction's source of whole-system
// covers.

#include "WholeSystemCover.h"

#include <string>

namespace dvx {

// The covers of the collection under programFolder ("matrici/matrici.qvr"
// and its files): for N numbers at level k, a matrix built for N numbers
// with type "N-k" and no fixed position, the one of fewest columns that
// reads whole. The index and the file are read each time a cover is asked
// for; a missing or damaged one gives none, and so does an empty folder.
WholeSystemCovers shippedCovers(std::string programFolder);

} // namespace dvx
