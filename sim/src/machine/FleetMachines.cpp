/*
 * Makes a particular workstation out of a name such as fleet-0042 by drawing its figures from a
 * hash of that name. fleetName checks and normalises the name, fleetProfile picks the profile, and
 * makeFleetMachine rewrites that profile's model in place. Each draw is keyed by the name and a
 * text label, not by call order, so a new label disturbs no other figure, while changing a label
 * changes what its figure draws. Figures that are compared with thresholds pass through
 * withinBand, which keeps them on the profile's side of each one.
 */
#include "machine/FleetMachines.h"

#include "machine/AsciiText.h"
#include "machine/StableHash.h"
#include "machine/StorageFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace telvora::sim {

namespace {

// Ordinary workstations only: a fleet of hundreds must scan quickly in little memory.
constexpr std::array<const char*, 6> fleetProfiles = {
    "localhost",      "healthy-workstation",   "broken-servicing",
    "low-disk-space", "security-and-services", "performance"};

constexpr long long minuteMs = 60000;
constexpr long long hourMs = 60 * minuteMs;
constexpr long long dayMs = 24 * hourMs;

// FNV-1a barely stirs its last characters into the low bits, and numbered names differ only
// there: every draw goes through this finish (splitmix64's).
std::uint64_t stirred(std::uint64_t x) {
    // Each step can be undone (a shift with exclusive or, a multiplication by an odd number), so
    // two different inputs never give the same result.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// One draw per figure and name: the same name always draws the same figures.
class NameDraws {
public:
    // The hash of the name is the only state, so draws can be made in any order and repeated at
    // will.
    explicit NameDraws(const std::string& name) : seed_(stableHash(name)) {}

    // The label's hash is stirred before it meets the seed, and the mixture is stirred again, so
    // that similar labels such as "boot 1" and "boot 2" give unrelated draws. Asking twice for one
    // label gives the same number.
    std::uint64_t whole(std::string_view figure) const {
        return stirred(seed_ ^ stirred(stableHash(figure)));
    }

    // Uniform in [low, high).
    double between(std::string_view figure, double low, double high) const {
        // Dropping 11 of the 64 bits leaves 53, which a double holds exactly; divided by 2^53 they
        // give a fraction from 0 up to but not including 1.
        const double unit = static_cast<double>(whole(figure) >> 11) / 9007199254740992.0;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t seed_;
};

// A varied figure kept strictly inside the band its profile's value lies in, between the
// thresholds that collectors and rules compare it with, so that every verdict reads the same.
// A value on a threshold has no room to move.
double withinBand(double base, double varied, const std::vector<double>& thresholds,
                  double margin) {
    // Infinite limits stand for a side without a threshold. With base 82, varied 88, thresholds 80
    // and 85 and margin 0.5, the band is 80 to 85 and the result 84.5.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    for (const double threshold : thresholds) {
        // Besides keeping a value near a threshold as it is, this makes the clamp below valid:
        // past this point base lies at least a margin from both limits, so the lower bound cannot
        // exceed the upper.
        if (std::fabs(base - threshold) < margin) return base;
        if (threshold < base) low = std::max(low, threshold);
        if (threshold > base) high = std::min(high, threshold);
    }
    return std::clamp(varied, low + margin, high - margin);
}

// A figure drawn between `lowest` and `highest` once both are brought into its band: no draw
// piles up at a threshold.
double drawnWithinBand(const NameDraws& draws, std::string_view figure, double base, double lowest,
                       double highest, const std::vector<double>& thresholds, double margin) {
    // For a base of 82 varied by 6 either way between thresholds 80 and 85 with margin 0.5, the
    // ends 76 and 88 become 80.5 and 84.5, and the draw is spread evenly between them. Clamping
    // after the draw would instead heap many computers on 80.5 and 84.5. When base sits on a
    // threshold, both ends equal base and so does the result.
    return draws.between(figure, withinBand(base, lowest, thresholds, margin),
                         withinBand(base, highest, thresholds, margin));
}

// A member of another type counts as missing, so a text where a number belongs gives the fallback
// rather than an exception.
double number(const Json& object, const char* key, double fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : fallback;
}

// A member of the model to vary, or null when the profile has none (varying adds nothing).
Json* member(Json& object, const char* key) {
    // The result points into the model, so writing through it changes the model itself.
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Walks the whole model and replaces inside strings, also in the middle of a longer text such as a
// path. Object keys are left alone, case must match, and the pairs are applied in order, so a
// later pair also sees what an earlier one wrote.
void renameEverywhere(Json& value, const std::vector<std::pair<std::string, std::string>>& names) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        for (const auto& [from, to] : names) {
            // An empty text is found at every position, so without this check the loop below would
            // keep inserting without end. It happens when the profile has no computer name or
            // user.
            if (from.empty()) continue;
            // The search resumes after the inserted text, so a replacement that contains the old
            // name is not replaced again.
            for (auto at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        }
    } else if (value.is_structured()) {
        for (auto& member : value)
            renameEverywhere(member, names);
    }
}

std::string fleetAccount(const NameDraws& draws) {
    static constexpr std::string_view initials = "abcdefghijlmnprstvy";
    static constexpr std::array<std::string_view, 40> surnames = {
        "martin",   "bernard",  "thomas", "petit",   "robert",   "richard", "durand",    "dubois",
        "moreau",   "laurent",  "simon",  "michel",  "lefebvre", "leroy",   "roux",      "david",
        "morel",    "fournier", "girard", "bonnet",  "dupont",   "lambert", "fontaine",  "rousseau",
        "vincent",  "mercier",  "blanc",  "guerin",  "boyer",    "garnier", "chevalier", "legrand",
        "gauthier", "perrin",   "robin",  "clement", "morin",    "nicolas", "roussel",   "mathieu"};
    // One draw serves both parts: the remainder by 19 picks the initial and the quotient picks the
    // surname. A draw of 45 gives remainder 7 and quotient 2, hence h.thomas. There are 760
    // possible accounts, so two computers may share one.
    const std::uint64_t draw = draws.whole("user");
    return std::string(1, initials[draw % initials.size()]) + "." +
           std::string(surnames[(draw / initials.size()) % surnames.size()]);
}

// Four characters that differ for every fleet number (7919 is prime to 36^4), after the
// maker's prefix of the profile's serial number.
std::string fleetSerial(const std::string& base, int fleetNumber) {
    static constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // 1679616 is 36^4, the number of four-character tails. Fleet number 1 gives 7919, which is
    // written 063Z in base 36.
    unsigned long long code = static_cast<unsigned long long>(fleetNumber) * 7919ULL % 1679616ULL;
    std::string tail(4, '0');
    // Filled from the right, least significant digit first; small codes keep their leading zeros.
    for (int i = 3; i >= 0; --i) {
        tail[static_cast<std::size_t>(i)] = digits[code % 36];
        code /= 36;
    }
    // The tail replaces the last four characters, so the length stays the same. A serial number of
    // four characters or fewer has no prefix to keep and gets FL instead.
    return (base.size() > 4 ? base.substr(0, base.size() - 4) : std::string("FL")) + tail;
}

std::string hexByte(int value) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    return {digits[static_cast<std::size_t>((value >> 4) & 15)],
            digits[static_cast<std::size_t>(value & 15)]};
}

// The adapter keeps its maker's prefix and its last byte (which tells a computer's adapters
// apart); the two bytes between are the fleet number. Addresses: a /22 per thousand computers.
void renumberNetwork(Json& model, int fleetNumber) {
    Json* network = member(model, "network");
    Json* interfaces = network ? member(*network, "interfaces") : nullptr;
    if (interfaces == nullptr || !interfaces->is_array()) return;
    // Fleet numbers start at 1, hosts at 0. Fleet number 500 has host 499, so its third byte
    // starts at 16 and its offset is 519: the address ends in 18.7, since 519 is 2 * 256 + 7.
    const int host = fleetNumber - 1;
    const int subnetThird = 16 + 4 * (host / 1000);
    // Offsets run from 20 to 1019, which fits the 1024 addresses of a /22 and stays clear of the
    // gateway at .1 and of the broadcast address.
    const int offset = host % 1000 + 20;
    for (auto& adapter : *interfaces) {
        Json* mac = member(adapter, "macAddress");
        // Seventeen characters are six hexadecimal pairs with separators; the fixed positions
        // below rely on that length.
        if (mac != nullptr && mac->is_string() && mac->get<std::string>().size() == 17) {
            std::string text = mac->get<std::string>();
            // Positions 9 and 12 start the fourth and fifth bytes. Fleet number 1234 is 0x04D2, so
            // they become 04 and D2.
            text.replace(9, 2, hexByte(fleetNumber >> 8));
            text.replace(12, 2, hexByte(fleetNumber & 0xFF));
            *mac = text;
        }
        Json* addresses = member(adapter, "ipv4Addresses");
        if (addresses == nullptr || !addresses->is_array() || addresses->empty() ||
            !(*addresses)[0].is_object())
            continue;
        // Only the first address is renumbered. It keeps the first two bytes of the profile's
        // address, so the computer stays in the same wider network.
        Json& first = (*addresses)[0];
        const std::string base = first.value("address", "10.42.0.0");
        const auto secondDot = base.find('.', base.find('.') + 1);
        const std::string prefix = base.substr(0, secondDot) + ".";
        first["address"] = prefix + std::to_string(subnetThird + offset / 256) + "." +
                           std::to_string(offset % 256);
        first["prefixLength"] = 22;
        // An adapter without a gateway stays without one, so no new route appears in the model.
        if (adapter.value("defaultGateways", Json::array()).size() > 0)
            adapter["defaultGateways"] = Json::array({prefix + std::to_string(subnetThird) + ".1"});
    }
}

void varyStorage(Json& model, const NameDraws& draws) {
    if (!model.contains("storage") || !model["storage"].is_object()) return;
    // Read before anything is written: the figures below are all varied from the profile's values,
    // not from each other's results.
    const StorageFigures base = storageFigures(model);
    if (base.totalGb <= 0) return;
    Json& storage = model["storage"];
    const double freePercent = base.freePercent();

    // A roomy drive may be the next size up or down; a full one keeps the size that fills it.
    static constexpr std::array<double, 4> sizes = {237.9, 475.8, 953.2, 1907.7};
    double totalGb = base.totalGb;
    for (std::size_t i = 0; i < sizes.size() && freePercent > 15; ++i) {
        if (std::fabs(sizes[i] - totalGb) > 0.05) continue;
        // The step is -1, 0 or 1. At either end of the list the clamp turns a step outward into no
        // step.
        const auto step = static_cast<long long>(draws.whole("drive size") % 3) - 1;
        const auto chosen = std::clamp(static_cast<long long>(i) + step, 0LL,
                                       static_cast<long long>(sizes.size()) - 1);
        totalGb = sizes[static_cast<std::size_t>(chosen)];
        // Without this, a drive that moved up would match its new size in the next round and could
        // move again.
        break;
    }

    // One factor scales both size and count, so the average temporary file keeps its size.
    const double temporaryFactor = draws.between("temporary files", 0.7, 1.3);
    const double temporaryGb = roundTo(base.temporaryFilesGb * temporaryFactor, 1);
    storage["temporaryFilesGb"] = temporaryGb;
    if (storage.contains("temporaryFileCount"))
        storage["temporaryFileCount"] =
            std::llround(number(storage, "temporaryFileCount", 0) * temporaryFactor);

    double cacheGb = base.updateCacheGb;
    if (model.contains("windowsUpdate") && model["windowsUpdate"].contains("cache")) {
        Json& cache = model["windowsUpdate"]["cache"];
        const double sizeMb = number(cache, "sizeMb", 0);
        if (sizeMb > 0) {
            // Rounded to whole megabytes; the margin of 16 keeps the rounding from reaching a
            // threshold. A cache of 5000 MB is drawn between 4250 and 5104, below 5120.
            const double variedMb = std::round(drawnWithinBand(
                draws, "update cache", sizeMb, sizeMb * 0.85, sizeMb * 1.15, {2048, 5120}, 16));
            cache["sizeMb"] = static_cast<long long>(variedMb);
            // The file count follows the size in proportion. The check that sizeMb is positive
            // also guards this division.
            cache["fileCount"] = std::llround(number(cache, "fileCount", 0) * variedMb / sizeMb);
            cacheGb = variedMb / 1024;
        }
    }

    // A drive with 9.5 percent free is drawn between 8.55 and 9.7 and so stays under 10. One with
    // 4.8 percent free is closer than 0.3 to a threshold and keeps its figure.
    const double variedFree = drawnWithinBand(draws, "free space", freePercent, freePercent * 0.9,
                                              freePercent * 1.1, {0, 5, 10, 15, 100}, 0.3);
    // Other usage takes what remains, so that the parts add up to the drawn free share. With 475.8
    // GB in total, 10 temporary, 2 of cache and 20 percent free, it is 475.8 - 12 - 95.16, rounded
    // to 368.6.
    const double otherUsedGb = totalGb - temporaryGb - cacheGb - totalGb * variedFree / 100;
    storage["totalGb"] = totalGb;
    storage["otherUsedGb"] = roundTo(std::max(otherUsedGb, 0.0), 1);
}

void varyMemoryAndProcessor(Json& model, const NameDraws& draws) {
    if (model.contains("memory") && model["memory"].is_object()) {
        Json& memory = model["memory"];
        const double usage = number(memory, "usagePercent", 0);
        const double varied = roundTo(drawnWithinBand(draws, "memory", usage, usage - 6, usage + 6,
                                                      {0, 75, 80, 85, 95, 100}, 0.5),
                                      1);
        memory["usagePercent"] = varied;
        // Committed memory moves by as many points as usage: when usage goes from 70 to 73, 78
        // becomes 81. It is not allowed below the new usage or above 99.5.
        if (memory.contains("committedPercent"))
            memory["committedPercent"] =
                roundTo(std::clamp(number(memory, "committedPercent", usage) + varied - usage,
                                   varied, 99.5),
                        1);
    }
    if (!model.contains("cpu") || !model["cpu"].is_object()) return;
    Json& cpu = model["cpu"];
    // A missing load counts as 0, which lies on a threshold and therefore stays 0.
    const double load = number(cpu, "averageCpuLoad", 0);
    cpu["averageCpuLoad"] = roundTo(drawnWithinBand(draws, "processor", load, load - 5, load + 5,
                                                    {0, 70, 80, 85, 95, 100}, 0.5),
                                    1);
    // Each process its own share; the lists stay ordered as the collector sorts them.
    for (const auto& [list, figure, spread] :
         {std::tuple{"topProcesses", "cpuSeconds", 0.25},
          std::tuple{"topMemoryProcesses", "workingSetMb", 0.15}}) {
        if (!cpu.contains(list) || !cpu[list].is_array()) continue;
        std::vector<Json> processes(cpu[list].begin(), cpu[list].end());
        for (std::size_t i = 0; i < processes.size(); ++i) {
            if (!processes[i].is_object() || !processes[i].contains(figure)) continue;
            // The label holds the list and the position in it, so each entry has its own factor,
            // drawn before the sort moves anything.
            const double factor =
                draws.between(std::string(list) + std::to_string(i), 1 - spread, 1 + spread);
            processes[i][figure] = roundTo(number(processes[i], figure, 0) * factor, 1);
        }
        // Separate factors can change the ranking, so the list is sorted again, largest first.
        // Equal figures keep the profile's order, and entries without the figure count as 0.
        std::stable_sort(processes.begin(), processes.end(), [&](const Json& a, const Json& b) {
            return number(a, figure, 0) > number(b, figure, 0);
        });
        cpu[list] = Json(processes);
    }
}

std::vector<double> bootThresholds(const std::string& phase) {
    if (phase == "bootTimeMs") return {180000};
    if (phase == "postBootTimeMs") return {45000};
    if (phase == "interactiveLogonProcessingTimeMs") return {30000};
    if (phase == "userProfileProcessingTimeMs" || phase == "driverInitTimeMs") return {20000};
    if (phase == "devicesInitTimeMs" || phase == "criticalServicesInitTimeMs") return {15000};
    // No thresholds means no limits, so such a phase simply follows the pace.
    return {};
}

// One pace for the whole machine: its boots are all a little faster or slower.
void varyBootTimes(Json& model, const NameDraws& draws) {
    Json* boot = member(model, "bootLogon");
    if (boot == nullptr) return;
    const double pace = draws.between("boot pace", 0.88, 1.12);
    const auto paced = [&](const std::string& phase, double ms) {
        // A boot of 170000 ms at a pace of 1.1 would take 187000 ms and cross 180000; it is held
        // at 179500.
        return static_cast<long long>(
            std::round(withinBand(ms, ms * pace, bootThresholds(phase), 500)));
    };
    // Paced before the recent boots, which copy their bootTimeMs from here when they describe the
    // same boot.
    Json* latest = member(*boot, "latest");
    if (latest != nullptr && latest->is_object())
        for (auto& [phase, value] : latest->items())
            if (value.is_number() && phase.size() > 2 &&
                phase.compare(phase.size() - 2, 2, "Ms") == 0)
                value = paced(phase, value.get<double>());
    Json* recent = member(*boot, "recentBoots");
    if (recent != nullptr && recent->is_array() && !recent->empty()) {
        std::vector<long long> times;
        for (std::size_t i = 0; i < recent->size(); ++i) {
            // Each sample gets a variation of up to 3 percent of its own before the common pace is
            // applied.
            Json& sample = (*recent)[i];
            if (!sample.is_object()) continue;
            long long ms =
                paced("bootTimeMs", number(sample, "bootTimeMs", 0) *
                                        draws.between("boot " + std::to_string(i), 0.97, 1.03));
            // The latest sample is the same boot.
            if (latest != nullptr && latest->is_object() &&
                sample.value("observedAt", Json()) == latest->value("observedAt", Json()))
                ms = latest->value("bootTimeMs", ms);
            sample["bootTimeMs"] = ms;
            times.push_back(ms);
        }
        // The median is worked out again from the new times, and only where the profile had one.
        // For an even count it is the mean of the middle two: 60000 and 71000 give 65500.
        if (boot->contains("medianBootTimeMs") && !times.empty()) {
            std::sort(times.begin(), times.end());
            const std::size_t middle = times.size() / 2;
            (*boot)["medianBootTimeMs"] =
                times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
        }
    }
    // These durations have no thresholds here, so they are scaled by the pace alone.
    Json* contributors = member(*boot, "contributorEvents");
    if (contributors != nullptr && contributors->is_array())
        for (auto& event : *contributors)
            for (const char* figure : {"degradationTimeMs", "totalTimeMs"})
                if (Json* ms = member(event, figure); ms != nullptr && ms->is_number())
                    *ms = std::llround(ms->get<double>() * pace);
}

// Windows that dated evidence is read through: a day, a week, two weeks, 30 and 60 days.
void shiftRoom(const Json& value, long long& room) {
    // Lowers room to the smallest distance between any date in the model and the end of a window
    // it still lies in. Evidence 6 days and 20 hours old leaves 4 hours before it would drop out
    // of the week. Dates older than 60 days set no limit.
    if (value.is_string()) {
        long long offset = 0;
        // Strings that are not relative times, which is most text in a model, are skipped; "@now"
        // has to stay the present and sets no limit.
        if (value.get_ref<const std::string&>() == "@now" ||
            !parseRelativeOffset(value.get_ref<const std::string&>(), offset))
            return;
        for (const long long window : {1LL, 7LL, 14LL, 30LL, 60LL})
            if (offset <= window * dayMs) room = std::min(room, window * dayMs - offset);
    } else if (value.is_structured()) {
        for (const auto& member : value)
            shiftRoom(member, room);
    }
}

void moveBack(Json& value, long long byMs) {
    if (value.is_string()) {
        long long offset = 0;
        if (value.get_ref<const std::string&>() == "@now" ||
            !parseRelativeOffset(value.get_ref<const std::string&>(), offset))
            return;
        // Rewrites the offset in days, hours, minutes and seconds, dropping any fraction of a
        // second. One day moved back by 90 minutes is 91800 seconds and becomes "@-1d1h30m0s".
        const long long seconds = (offset + byMs) / 1000;
        value = "@-" + std::to_string(seconds / 86400) + "d" + std::to_string(seconds / 3600 % 24) +
                "h" + std::to_string(seconds / 60 % 60) + "m" + std::to_string(seconds % 60) + "s";
    } else if (value.is_structured()) {
        for (auto& member : value)
            moveBack(member, byMs);
    }
}

// The computer is scanned at another moment of its life: its whole history moves back by up to
// half a day, never so far that evidence leaves a window or an age crosses a day that counts.
void shiftTimeline(Json& model, const NameDraws& draws) {
    // All dates move by the same amount, so the order of events and the time between them are
    // kept. The room must be measured over the whole model before the first date moves.
    long long room = 12 * hourMs;
    shiftRoom(model, room);
    // Half an hour stays in reserve before the nearest window ends. With 4 hours of room, 210
    // minutes are usable and the shift is 0 to 209 minutes.
    const long long usable = room - 30 * minuteMs;
    // Less than a minute leaves the timeline as it is; it would also make the divisor below zero.
    if (usable < minuteMs) return;
    const auto minutes = static_cast<long long>(draws.whole("timeline") %
                                                static_cast<std::uint64_t>(usable / minuteMs));
    if (minutes > 0) moveBack(model, minutes * minuteMs);
}

} // namespace

std::optional<std::string> fleetName(const std::string& target) {
    const std::string name = lowerAscii(trimmed(target));
    // Six characters of prefix and four digits make exactly ten, so fleet-42 and fleet-00042 are
    // both refused.
    if (name.size() != 10 || name.compare(0, 6, "fleet-") != 0) return std::nullopt;
    for (std::size_t i = 6; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
    if (name == "fleet-0000") return std::nullopt;
    return name;
}

std::string fleetProfile(const std::string& fleetName) {
    const NameDraws draws(fleetName);
    // Reachability and profile use separate labels, so being reachable does not favour some
    // profiles over others.
    if (draws.whole("reachable") % 20 == 0) return "unreachable";
    return fleetProfiles[draws.whole("profile") % fleetProfiles.size()];
}

void makeFleetMachine(Json& model, const std::string& fleetName) {
    const NameDraws draws(fleetName);
    // Expects a name as fleetName returns it: the four digits after the prefix are read as a
    // decimal number, 42 for fleet-0042.
    const int fleetNumber = std::stoi(fleetName.substr(6));
    const std::string computerName = upperAscii(fleetName);

    // The profile's own computer and user name also appear in its logs and paths.
    Json* system = member(model, "system");
    Json* device = system != nullptr ? member(*system, "device") : nullptr;
    const std::string user = device != nullptr ? device->value("loggedOnUser", "") : "";
    // Keeps what follows the backslash of a domain user. Without a backslash, npos + 1 wraps to 0
    // and the whole text is kept.
    const std::string account = user.substr(user.find('\\') + 1);
    // The old names are read before they are overwritten, and the renaming comes first so that it
    // works on the profile's own text.
    renameEverywhere(
        model, {{model.value("computerName", ""), computerName}, {account, fleetAccount(draws)}});
    // Before members are added to the model, which may move the device.
    if (device != nullptr)
        (*device)["serialNumber"] = fleetSerial(device->value("serialNumber", ""), fleetNumber);
    model["computerName"] = computerName;
    // Replaces the profile's aliases, which would otherwise be shared by all computers built on
    // it.
    model["names"] = Json::array({fleetName});
    renumberNetwork(model, fleetNumber);

    varyStorage(model, draws);
    varyMemoryAndProcessor(model, draws);
    varyBootTimes(model, draws);
    shiftTimeline(model, draws);
}

} // namespace telvora::sim
