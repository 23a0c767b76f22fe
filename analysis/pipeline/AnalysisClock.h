#pragma once

#include <cstdint>

namespace telvora::pipeline {

// The only way the engine learns the time: the wall clock once per analysis, and a monotonic
// clock for measuring its own processing time.
class AnalysisClock {
public:
    virtual ~AnalysisClock() = default;
    virtual std::int64_t nowEpochMs() const = 0;
    virtual double monotonicMs() const = 0;
};

class SystemClock final : public AnalysisClock {
public:
    std::int64_t nowEpochMs() const override;
    double monotonicMs() const override;
};

// A fixed wall-clock instant (the CLI's --now, tests); processing time is still measured.
class FixedClock final : public AnalysisClock {
public:
    explicit FixedClock(std::int64_t nowEpochMs) : now_(nowEpochMs) {}
    std::int64_t nowEpochMs() const override { return now_; }
    double monotonicMs() const override;

private:
    std::int64_t now_;
};

} // namespace telvora::pipeline
