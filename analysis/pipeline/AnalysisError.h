#pragma once

#include <stdexcept>

namespace telvora::pipeline {

// A failure that ends an analysis; what() is the exact message shown to the user.
class AnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace telvora::pipeline
