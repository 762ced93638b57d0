#pragma once

#include <string>
#include <vector>

namespace Engine {

// One problem found in authored content or a saved document: where it is and what was wrong.
struct ContentError {
    std::string file;      // content file, or the preference key of a saved document
    std::string path;      // object path inside a template, or the record path ("items[2]")
    std::string field;     // field name, empty when the problem is the object itself
    std::string expected;  // what the reader wanted
    std::string found;     // what it got

    std::string ToString() const;
};

// Collects problems while reading; never throws.
class ContentReport {
public:
    void Add(ContentError error) { errors_.push_back(std::move(error)); }
    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    void Append(const ContentReport& other) {
        errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    }
    // Writes every problem to the log as an error.
    void LogErrors() const;
    std::string ToString() const;

private:
    std::vector<ContentError> errors_;
};

}  // namespace Engine
