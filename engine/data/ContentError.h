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
    // A number out of its field's range that was read as the nearest value the field holds (`found` says
    // which): the rest of the document stays usable.
    bool held = false;

    std::string ToString() const;
    // "path.field", where the problem sits.
    std::string Location() const { return path.empty() ? field : field.empty() ? path : path + "." + field; }
};

// Collects problems while reading; never throws.
class ContentReport {
public:
    ContentReport() = default;
    // A report that holds out-of-range numbers at the nearest value their field takes, as a warning,
    // instead of refusing them (saved documents: one such number must not cost the whole document).
    static ContentReport HoldingOutOfRange() {
        ContentReport report;
        report.holdsOutOfRange_ = true;
        return report;
    }
    bool HoldsOutOfRange() const { return holdsOutOfRange_; }

    void Add(ContentError error) { errors_.push_back(std::move(error)); }
    // A value that was held in range rather than refused; does not make the report fail.
    void Hold(ContentError warning) {
        warning.held = true;
        warnings_.push_back(std::move(warning));
    }
    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    const std::vector<ContentError>& Warnings() const { return warnings_; }
    void Append(const ContentReport& other) {
        errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
        warnings_.insert(warnings_.end(), other.warnings_.begin(), other.warnings_.end());
    }
    // Writes every problem to the log: errors as errors, held values as warnings.
    void LogErrors() const;
    void LogWarnings() const;
    // The errors, one a line.
    std::string ToString() const;

private:
    std::vector<ContentError> errors_;
    std::vector<ContentError> warnings_;
    bool holdsOutOfRange_ = false;
};

}  // namespace Engine
