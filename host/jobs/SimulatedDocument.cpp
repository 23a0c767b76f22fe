#include "SimulatedDocument.h"

#include <nlohmann/json.hpp>

#include <string>

namespace telvora::host {
namespace {

using Json = nlohmann::json;

// Follows the document only until the top-level member is read: the simulator writes it before
// the signals, so a simulated payload of megabytes is decided in its first lines.
class SimulatedMarkReader final : public nlohmann::json_sax<Json> {
public:
    bool simulated() const { return simulated_; }

    bool null() override { return value(); }
    bool boolean(bool value) override {
        if (depth_ == 1 && atMark_) {
            simulated_ = value;
            return false;
        }
        return this->value();
    }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        if (depth_ == 1) atMark_ = name == "simulated";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        simulated_ = false;
        return false;
    }

private:
    // Any other value under the member's name is not the mark, and the mark appears once.
    bool value() { return !(depth_ == 1 && atMark_); }
    bool open() {
        if (depth_ == 1 && atMark_) return false;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool atMark_ = false;
    bool simulated_ = false;
};

} // namespace

bool isSimulatedDocument(std::string_view documentText) {
    SimulatedMarkReader reader;
    Json::sax_parse(documentText.begin(), documentText.end(), &reader);
    return reader.simulated();
}

} // namespace telvora::host
