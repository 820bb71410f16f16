/*
 * Keeps the reply's first line and refuses any reply over 256 bytes; exactly 256 bytes is still
 * read.
 */
#include "VersionReply.h"

#include "VersionCompare.h"

namespace dvx {

VersionReply readVersionReply(std::string_view reply) {
    if (reply.size() > kVersionReplyMaxSize) {
        return {true, {}};
    }
    return {false, firstLine(reply)};
}

std::string versionReplyTooLongMessage() {
    return "Controllo della nuova versione non eseguito: la risposta del server supera i " +
           std::to_string(kVersionReplyMaxSize) + " byte.";
}

} // namespace dvx
