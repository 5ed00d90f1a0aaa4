/*
 * Turns a parsed property list into body records whose shapes are already in metres. read() checks
 * the ratio and the list of bodies, readBody() takes the anchor of each body and passes its
 * entries to readFixtureEntry(), which reads the shared properties before the polygons or the
 * circle. The helpers report trouble as a Problem text, and readBody() turns it into a line in the
 * refused list and in the log, so a bad entry costs only itself. Lengths are divided by the ratio
 * before they are compared with the limits, which are in metres.
 */
#include "minigames/common/PhysicsBodyFile.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "kit/TQLog.h"
#include "platform/engine/data/Plist.h"

namespace {

// Far beyond any picture of the game (300 000 points at 32 points per metre), and well inside what the
// library's bounding boxes and mass sums can hold.
constexpr float kMaxLength = 1.0e4f;
constexpr double kMaxMaterial = 1.0e4;  // density, friction, restitution

// Why an entry is refused; empty while it is fine.
using Problem = std::string;

// The two numbers of a "{x,y}" text; false unless there are exactly two finite ones.
bool parsePoint(const std::string& text, b2Vec2& out) {
    float v[2];
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and spaces are merely skipped, not matched up, so "{12,-3.5}" and "12
        // -3.5" both give 12 and -3.5. Words such as "nan" start with a letter and fail in the
        // last branch.
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // Three refusals in one: a lone sign or dot that converts to nothing, a value such as
            // "1e99" that overflows to infinity, and a third number, which would otherwise be
            // written past the end of v.
            if (end == p || !std::isfinite(value) || found == 2) return false;
            v[found++] = value;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    // An empty text ends here with nothing found. The output is written only on success.
    if (found != 2) return false;
    out.Set(v[0], v[1]);
    return true;
}

// An infinity, as a huge point divided by a tiny ratio can give, fails these comparisons too.
bool inLength(b2Vec2 v) {
    return std::fabs(v.x) <= kMaxLength && std::fabs(v.y) <= kMaxLength;
}

// A required number of the entry in [lo, hi]; a problem when it is missing, not a number or out of range.
Problem readNumber(const eng::PlistValue& entry, const char* key, double lo, double hi, double& out) {
    const eng::PlistValue* value = entry.find(key);
    if (!value) return std::string("no \"") + key + "\"";
    // The NaN fallback sends a value that is no number into the same refusal as one that is not
    // finite.
    out = value->asDouble(std::nan(""));
    if (!std::isfinite(out) || out < lo || out > hi)
        return std::string("\"") + key + "\" is not a usable number";
    return {};
}

Problem readPointIn(const eng::PlistValue& entry, const char* key, float ratio, b2Vec2& out) {
    const eng::PlistValue* value = entry.find(key);
    if (!value) return std::string("no \"") + key + "\"";
    b2Vec2 points;
    if (!parsePoint(value->asString(), points)) return std::string("\"") + key + "\" is not a point {x,y}";
    // Points become metres here: "{64,32}" at a ratio of 32 is (2, 1).
    out.Set(points.x / ratio, points.y / ratio);
    if (!inLength(out)) return std::string("\"") + key + "\" is out of range";
    return {};
}

// What the library's polygon needs: points it does not weld together, turning one way only, once round, with
// an area. Anything else it would assert on or quietly replace by its convex hull or a box.
Problem checkPolygon(const std::vector<b2Vec2>& v) {
    size_t n = v.size();
    if (n < 3 || n > size_t(b2_maxPolygonVertices)) {
        return "a polygon of " + std::to_string(n) + " points (3 to " +
               std::to_string(b2_maxPolygonVertices) + " are possible)";
    }
    // Compared as squares below, which spares a root. With a slop of 0.005 m the distance is
    // 0.0025 m, or 0.08 points at 32 points per metre.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < n; ++i) {
        // Every pair is compared, not just neighbours, because a repeated point can sit anywhere
        // in the outline.
        for (size_t j = i + 1; j < n; ++j) {
            if (b2DistanceSquared(v[i], v[j]) < weld * weld)
                return "a polygon with points too close together";
        }
    }
    int sign = 0;
    double turning = 0, area = 0;
    for (size_t i = 0; i < n; ++i) {
        // Three points in a row, wrapping at the end, so that the last corners are tested against
        // the first points.
        b2Vec2 a = v[i], b = v[(i + 1) % n], c = v[(i + 2) % n];
        b2Vec2 e1 = b - a, e2 = c - b;
        double cross = double(e1.x) * e2.y - double(e1.y) * e2.x;
        double dot = double(e1.x) * e2.x + double(e1.y) * e2.y;
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        // The first corner sets the direction, so clockwise and counter-clockwise outlines both
        // pass. A cross product of zero means no turn, so a point in the middle of a straight side
        // is enough to refuse the polygon.
        if (s == 0 || (sign != 0 && s != sign)) return "a polygon that is not convex";
        sign = s;
        // The signed angle between two edges. A square adds pi/2 at four corners, 2 pi in all; a
        // five-pointed star drawn in one stroke adds 4 pi/5 at five, which makes 4 pi.
        turning += std::atan2(cross, dot);
        // Sums up to twice the signed area: a unit square gives 2 or, run clockwise, -2, hence the
        // absolute value and the halving below.
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    // Turning the same way at every corner but twice round is a star, not a convex polygon.
    if (std::fabs(std::fabs(turning) - 2 * std::numbers::pi) > 1e-3) return "a polygon that is not convex";
    if (std::fabs(area) / 2 <= 4 * double(b2_epsilon)) return "a polygon without area";
    return {};
}

// The properties every fixture of the entry shares.
Problem readShared(const eng::PlistValue& entry, b2FixtureDef& def, int& callbackValue) {
    double category = 0, mask = 0, group = 0, friction = 0, density = 0, restitution = 0;
    // The braced list runs all six reads before the loop starts, so the loop only picks the first
    // problem in this order.
    for (Problem p : {readNumber(entry, "filter_categoryBits", 0, 0xFFFF, category),
                      readNumber(entry, "filter_maskBits", 0, 0xFFFF, mask),
                      readNumber(entry, "filter_groupIndex", -32768, 32767, group),
                      readNumber(entry, "friction", 0, kMaxMaterial, friction),
                      readNumber(entry, "density", 0, kMaxMaterial, density),
                      readNumber(entry, "restitution", 0, kMaxMaterial, restitution)}) {
        if (!p.empty()) return p;
    }
    const eng::PlistValue* sensor = entry.find("isSensor");
    if (!sensor) return "no \"isSensor\"";
    // The ranges checked above make these values fit their 16 bits; a fraction is dropped, so 3.7
    // becomes 3.
    def.filter.categoryBits = uint16(category);
    def.filter.maskBits = uint16(mask);
    def.filter.groupIndex = int16(group);
    def.friction = float(friction);
    def.density = float(density);
    def.restitution = float(restitution);
    def.isSensor = sensor->asBool();
    // Empty (or absent) in files whose fixtures carry no value.
    const eng::PlistValue* callback = entry.find("userdataCbValue");
    callbackValue = callback ? callback->asInt(0) : 0;
    return {};
}

Problem readPolygons(const eng::PlistValue& entry, float ratio, const PhysicsFixtureRecord& shared,
                     std::vector<PhysicsFixtureRecord>& out) {
    const eng::PlistValue* polygons = entry.getArray("polygons");
    if (!polygons || polygons->size() == 0) return "a POLYGON without \"polygons\"";
    // Shapes collect here and move to the output only when every polygon has passed: a bad third
    // polygon also discards the two before it.
    std::vector<PhysicsFixtureRecord> made;
    for (const eng::PlistValue& polygon : *polygons) {
        if (!polygon.isArray()) return "a polygon that is not a list of points";
        std::vector<b2Vec2> vertices;
        for (const eng::PlistValue& point : polygon) {
            b2Vec2 p;
            if (!parsePoint(point.asString(), p)) return "a polygon point that is not {x,y}";
            p.Set(p.x / ratio, p.y / ratio);
            if (!inLength(p)) return "a polygon point out of range";
            vertices.push_back(p);
            if (vertices.size() > size_t(b2_maxPolygonVertices)) break;  // refused below, whatever follows
        }
        if (Problem p = checkPolygon(vertices); !p.empty()) return p;
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(vertices.data(), int32(vertices.size()));
        // Each polygon becomes a fixture of its own with a copy of the shared definition, whose
        // shape pointer stays null until fixtureDef() fills it.
        made.push_back({shared.def, std::move(shape), shared.callbackValue});
    }
    for (PhysicsFixtureRecord& record : made)
        out.push_back(std::move(record));
    return {};
}

Problem readCircle(const eng::PlistValue& entry, float ratio, const PhysicsFixtureRecord& shared,
                   std::vector<PhysicsFixtureRecord>& out) {
    const eng::PlistValue* circle = entry.getDict("circle");
    if (!circle) return "a CIRCLE without \"circle\"";
    double radius = 0;
    // The radius is still in points here, so the limit is scaled up to match: 320 000 points at a
    // ratio of 32.
    if (Problem p = readNumber(*circle, "radius", 0, double(kMaxLength) * ratio, radius); !p.empty())
        return p;
    // readNumber() lets 0 through, and this refuses it together with any radius no larger than the
    // slop: 0.16 points at 32 points per metre and a slop of 0.005 m.
    if (radius / ratio <= double(b2_linearSlop)) return "a circle without a radius";
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = float(radius / ratio);
    // Read straight into the shape, which is still local, so a bad position leaves the output as
    // it was.
    if (Problem p = readPointIn(*circle, "position", ratio, shape->m_p); !p.empty()) return p;
    out.push_back({shared.def, std::move(shape), shared.callbackValue});
    return {};
}

// The fixtures of one entry, appended to `out`; a problem (and nothing appended) when it is refused.
Problem readFixtureEntry(const eng::PlistValue& entry, float ratio, std::vector<PhysicsFixtureRecord>& out) {
    if (!entry.isDict()) return "a fixture entry that is not a dictionary";
    const eng::PlistValue* type = entry.find("fixture_type");
    if (!type) return "no \"fixture_type\"";
    // Carries only the definition and the callback value to the readers; its own shape stays null.
    PhysicsFixtureRecord shared;
    if (Problem p = readShared(entry, shared.def, shared.callbackValue); !p.empty()) return p;
    if (type->asString() == "POLYGON") return readPolygons(entry, ratio, shared, out);
    if (type->asString() == "CIRCLE") return readCircle(entry, ratio, shared, out);
    // Another type has had its shared properties checked by now; it gives neither a fixture nor a
    // problem.
    return {};
}

std::optional<PhysicsBodyRecord> readBody(const eng::PlistValue& body, float ratio, std::string_view source,
                                          const std::string& name, std::vector<std::string>& refused) {
    b2Vec2 anchor;
    const eng::PlistValue* fixtures = body.getArray("fixtures");
    if (!body.isDict() || !parsePoint(body.getString("anchorpoint"), anchor) || !fixtures) {
        refused.push_back("body '" + name + "' has no anchor point or fixture list; not loaded");
        // The source is a view that need not end in a null character, so its length is passed
        // along.
        TQ_LOG("%.*s: %s", int(source.size()), source.data(), refused.back().c_str());
        return std::nullopt;
    }
    PhysicsBodyRecord record;
    record.anchor = anchor;
    for (size_t i = 0; i < fixtures->size(); ++i) {
        // The index counts entries of the file, not records: one entry can add several fixtures or
        // none. A body whose entries are all refused is still kept, with its anchor.
        Problem p = readFixtureEntry(*fixtures->at(i), ratio, record.fixtures);
        if (!p.empty()) {
            refused.push_back("body '" + name + "', fixture " + std::to_string(i) + ": " + p + "; skipped");
            TQ_LOG("%.*s: %s", int(source.size()), source.data(), refused.back().c_str());
        }
    }
    return record;
}

}  // namespace

std::optional<PhysicsBodyFile> PhysicsBodyFile::read(const eng::PlistValue& root, std::string_view source) {
    const eng::PlistValue* metadata = root.getDict("metadata");
    const eng::PlistValue* ratio = metadata ? metadata->find("ptm_ratio") : nullptr;
    const eng::PlistValue* bodies = root.getDict("bodies");
    // A missing ratio becomes NaN as well, so one test covers absent, unreadable and out of range.
    double ptm = ratio ? ratio->asDouble(std::nan("")) : std::nan("");
    // Every length is divided by the ratio.
    if (!std::isfinite(ptm) || ptm < 1e-3 || ptm > 1e6 || !bodies) {
        TQ_LOG("%.*s: not a physics body file (needs a positive \"ptm_ratio\" and \"bodies\")",
               int(source.size()), source.data());
        return std::nullopt;
    }
    PhysicsBodyFile file;
    file.ptmRatio = float(ptm);
    for (size_t i = 0; i < bodies->size(); ++i) {
        const std::string& name = bodies->keyAt(i);
        if (auto body = readBody(*bodies->at(i), file.ptmRatio, source, name, file.refused))
            file.bodies.emplace_back(name, std::move(*body));
    }
    return file;
}
