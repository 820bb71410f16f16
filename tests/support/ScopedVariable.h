/*
 * Changes one environment variable while the object lives: the constructor snapshots its old state
 * and then sets or unsets it, and the destructor restores exactly that state.
 */
#pragma once
// Sets (or, with nullopt, removes) an environment variable while it lives.

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <string>

namespace dvx::test {

class ScopedVariable final {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    // Kept apart from old_ because an empty value cannot tell a variable set to empty from one
    // that was never set.
    bool had_;
    QByteArray old_;
};

} // namespace dvx::test
