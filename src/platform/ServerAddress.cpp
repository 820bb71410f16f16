/*
 * Checks and chooses the server's base address. isWebAddress strips an http or https scheme, cuts
 * the authority before any path, query or fragment, rejects a user part, splits off a port and
 * checks the host. serverSettingFrom uses that check to accept an environment value or fall back
 * to the built-in address. It keeps the refused text for refusedServerMessage.
 */
#include "ServerAddress.h"

#include <algorithm>
#include <cctype>

namespace dvx {

namespace {

bool isLetterOrDigit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool isHostName(std::string_view host) {
    // Inside brackets only hex digits, colons and dots are accepted, as in "[::1]".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const auto inner = host.substr(1, host.size() - 2);
        return std::all_of(inner.begin(), inner.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
        });
    }
    // A plain name must start and end with a letter or digit: "a-b.c" passes, while "-a" and "a."
    // do not.
    return !host.empty() && isLetterOrDigit(host.front()) && isLetterOrDigit(host.back()) &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return isLetterOrDigit(c) || c == '-' || c == '.'; });
}

bool isPort(std::string_view port) {
    // At most five digits keeps stoi within int. After that, "0" and "65536" fail the range check,
    // and "08080" passes as 8080.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return false;
    }
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

std::string_view withoutScheme(std::string_view text) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (text.size() >= scheme.size() &&
            std::equal(scheme.begin(), scheme.end(), text.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return text.substr(scheme.size());
        }
    }
    // Without a known scheme the rest is empty, and the empty authority then fails isHostName.
    return {};
}

} // namespace

bool isWebAddress(std::string_view text) {
    // A blank, control character or DEL anywhere, path included, rejects the whole text.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; })) {
        return false;
    }
    const auto rest = withoutScheme(text);
    const auto authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return false;
    }
    // The port follows the last colon, unless that colon is inside [IPv6].
    const auto colon = authority.rfind(':');
    // In "[::1]:8080" the last colon comes after the "]", so it starts a port. In "[::1]" that
    // colon lies inside the brackets. With no "]" at all, rfind gives npos and no port is taken.
    const bool hasPort = colon != std::string_view::npos &&
                         (authority.front() != '[' || colon > authority.rfind(']'));
    if (!hasPort) {
        return isHostName(authority);
    }
    return isHostName(authority.substr(0, colon)) && isPort(authority.substr(colon + 1));
}

ServerSetting serverSettingFrom(const char* value) {
    // A null value counts as unset, like an empty one.
    const std::string_view text = value != nullptr ? value : "";
    if (text.empty()) {
        return {std::string(kDefaultServerAddress), {}};
    }
    if (isWebAddress(text)) {
        return {std::string(text), {}};
    }
    return {std::string(kDefaultServerAddress), std::string(text)};
}

std::string refusedServerMessage(std::string_view value) {
    return "L'indirizzo del server indicato in " + std::string(kServerVariable) + " [" +
           std::string(value) + "] non è un indirizzo http o https valido: uso " +
           std::string(kDefaultServerAddress);
}

} // namespace dvx
