/*
 * Turns the text of a level file into a grid of pipe pieces, or into a list of what is wrong with
 * it. ParseLevel splits each row into tokens such as L90, a kind and an angle, and carries on
 * after a bad one so that a single run can report several faults. Levels() finds, reads and parses
 * the listed files once and leaves out those that fail.
 */
#include "content/minigames/WaterPipe/WaterPipeLevelData.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "services/boot/ContentPath.h"

#include <fstream>
#include <sstream>

namespace heist::content::waterpipe {

namespace {

// Splits at runs of whitespace, so no token is empty and the caller can read token[0] without a
// check.
std::vector<std::string> Tokens(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream in(row);
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

} // namespace

LevelParseResult ParseLevel(std::string_view text, std::string_view source) {
    LevelParseResult result;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        result.Errors.push_back(engine::Json::LastError());
        return result;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "a level is a JSON object");
        result.Errors = v.Errors();
        return result;
    }
    LevelPlan level;
    level.Name = v.RequireString(*doc, "name", false);
    int pieces = 0;
    for (auto& row : v.RequireArray(*doc, "rows", 1)) {
        if (!row.IsString()) {
            v.Fail(row, "a row is a text of pieces");
            continue;
        }
        std::vector<PiecePlan> plans;
        for (auto& token : Tokens(row.AsString())) {
            PiecePlan p;
            char kind = token[0];
            if (kind == 'I')
                p.Kind = PieceKind::Straight;
            else if (kind == 'L')
                p.Kind = PieceKind::Elbow;
            else if (kind == 'T')
                p.Kind = PieceKind::Tee;
            else if (kind == '+' || kind == 'X') {
                v.Fail(row,
                       "'" + token + "': no 4-way cross (a quarter turn looks solved but counts as wrong)");
                continue;
            } else {
                v.Fail(row, "'" + token + "': a piece is I, L or T and its angle");
                continue;
            }
            int angle = -1;
            try {
                size_t used = 0;
                angle = std::stoi(token.substr(1), &used);
                // used counts the characters stoi took. "L90x" gives 2 of the 3 after the letter,
                // so it is refused instead of read as 90; a bare "L" makes stoi throw and ends in
                // the catch below.
                if (used != token.size() - 1) angle = -1;
            } catch (...) {
                angle = -1;
            }
            if (angle < 0 || angle >= 360 || angle % 90 != 0) {
                v.Fail(row, "'" + token + "': the angle is 0, 90, 180 or 270");
                continue;
            }
            p.Angle = angle;
            plans.push_back(p);
        }
        // The first row sets the width. Refused pieces are not in plans, so a bad token can bring
        // a second error about the row's length.
        if (level.Columns == 0)
            level.Columns = int(plans.size());
        else if (int(plans.size()) != level.Columns)
            v.Fail(row, "every row has as many pieces as the first");
        pieces += int(plans.size());
        level.Rows.push_back(std::move(plans));
    }
    // Checked only when the validator has found nothing, since dropped pieces would make the total
    // too low and add a misleading error.
    if (v.Ok() && pieces < MinPieces)
        result.Errors.push_back(std::string(source) + ": a level needs at least " +
                                std::to_string(MinPieces) + " pieces to shuffle, it has " +
                                std::to_string(pieces));
    for (auto& e : v.Errors())
        result.Errors.push_back(e);
    // The level is handed over only when there are no errors at all, so a partly read grid never
    // gets out.
    if (result.Errors.empty()) result.Level = std::move(level);
    return result;
}

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/WaterPipe/levels/Level1.json",
        "minigames/WaterPipe/levels/Level2.json",
        "minigames/WaterPipe/levels/Level3.json",
    };
    return files;
}

const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            std::ifstream in(path ? *path : std::string(), std::ios::binary);
            // A file that was found but cannot be opened is treated like a missing one.
            if (!path || !in) {
                engine::Log::Error("WaterPipe: the level file {0} is missing", file);
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            auto parsed = ParseLevel(text.str(), *path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("WaterPipe: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

} // namespace heist::content::waterpipe
