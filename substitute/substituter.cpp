// Substituters and their runs: the options a host sets, and the pipeline
// run over them.
#include <cstring>
#include <new>

#include "face_cache.h"
#include "font_names.h"
#include "base/names.h"
#include "platform/portable/portable.h"
#include "run.h"
#include "status.h"

namespace {

int NoSubstituter() { return Refuse(MAI_SUB_ERR_ARGUMENT, "no substituter"); }

// The names as the library's fields keep them; false for an empty one.
bool bTakeNames(const char *const *names, size_t count, std::vector<std::string> *out) {
    // A null array is accepted when count is zero: the loop does not run and the answer is true
    // with nothing added.
    if (count > 0 && names == nullptr) return false;
    for (size_t i = 0; i < count; ++i) {
        if (names[i] == nullptr || names[i][0] == '\0') return false;
        // Names ahead of a bad one are already in out when false comes back, so callers fill a
        // local vector and use it only on true.
        out->push_back(FieldName(names[i]));
    }
    return true;
}

// A tolerance for this run only: the preference is put back afterwards.
struct RunTolerance {
    HGLOBAL session;
    bool set = false;
    WORD stored = 0;
    RunTolerance(HGLOBAL s, int tolerance) : session(s) {
        // A negative tolerance leaves the session's preference as it stands; set stays false, so
        // the destructor writes nothing.
        if (tolerance < 0) return;
        rcMAIGetPreferences(session, MAI_PREF_TOLERANCE, &stored, MAI_TAG_END);
        // MaiSetTolerance lets through only -1 to 100, so what passes the test above fits a WORD.
        WORD value = static_cast<WORD>(tolerance);
        // Only a change the library accepted is undone later.
        set = rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &value, MAI_TAG_END) == MAI_OK;
    }
    ~RunTolerance() {
        if (set) rcMAISetPreferences(session, MAI_PREF_TOLERANCE, &stored, MAI_TAG_END);
    }
};

}  // namespace

std::string FieldName(const char *name) {
    // A subset's tag and a CMap after the name are no part of it: a long
    // name that is short without them is kept whole.
    std::string plain = DocumentFontName(name);
    char kept[FONT_NAME_SIZE];
    // The stripped name must be shorter than the field to leave room for the terminator; if it is
    // empty or too long, the name as given is copied instead, cut to the field.
    vCopyName(kept, !plain.empty() && plain.size() < FONT_NAME_SIZE ? plain.c_str() : name, FONT_NAME_SIZE);
    return kept;
}

// The explain setting is copied when the run is made, so a later MaiSetExplain does not alter a
// run already handed out. The caller owns the run.
int NewRun(MaiSubstituter *sub, MaiRun **out) {
    *out = new (std::nothrow) MaiRun;
    if (*out == nullptr) return Refuse(MAI_SUB_ERR_MEMORY, "out of memory");
    (*out)->explain = sub->explain;
    return MAI_SUB_OK;
}

int MapNamesOf(MaiSubstituter *sub, std::vector<std::string> names, MaiRun *run, std::vector<DocumentWidths> widths) {
    MapInput in;
    in.names = std::move(names);
    in.widths = std::move(widths);
    in.session = sub->session;
    in.folderDc = sub->folderDc;
    in.fontsDir = sub->fontsDir;
    in.useCache = sub->useCache;
    in.nearest = sub->explain;
    in.suggest = sub->suggest;
    in.available = sub->available;
    in.availableGiven = sub->availableGiven;
    in.spelling = sub->spelling;
    // A failure here returns before the session's tolerance has been touched.
    if (int rc = FindNumberSources(sub->database, &in.sources)) return rc;
    int rc;
    {
        // The inner block bounds the tolerance's life: MapNames must run inside it, since it reads
        // the preference back from the session, and the old value is restored before the function
        // returns on either outcome.
        RunTolerance tolerance(sub->session, sub->tolerance);
        rc = MapNames(in, &run->run);
    }
    // Notes on skipped sources go ahead of those MapNames wrote; a failed run does not get them.
    if (rc == MAI_SUB_OK) run->run.notes = in.sources.skipped + run->run.notes;
    return rc;
}

int MaiOpenSubstituter(HGLOBAL session, const MaiFontsFolder *folder, MaiSubstituter **substituter) {
    if (substituter == nullptr) return NoSubstituter();
    *substituter = nullptr;
    WORD tolerance = 0;
    // Reading a preference serves as the test that the session is open; the value read is not
    // used.
    if (rcMAIGetPreferences(session, MAI_PREF_TOLERANCE, &tolerance, MAI_TAG_END) != MAI_OK)
        return Refuse(MAI_SUB_ERR_ARGUMENT, "not an open mapping session");
    MaiSubstituter *s = new (std::nothrow) MaiSubstituter;
    if (s == nullptr) return Refuse(MAI_SUB_ERR_MEMORY, "out of memory");
    // Later runs work through this same handle, so the session must stay open as long as the
    // substituter is used.
    s->session = session;
    if (folder != nullptr) {
        s->folderDc = folder->dc;
        s->fontsDir = folder->path;
    }
    *substituter = s;
    return Succeed();
}

void MaiCloseSubstituter(MaiSubstituter *substituter) { delete substituter; }

int MaiSetAvailable(MaiSubstituter *sub, const char *const *names, size_t count) {
    if (sub == nullptr) return NoSubstituter();
    std::vector<std::string> taken;
    if (!bTakeNames(names, count, &taken)) return Refuse(MAI_SUB_ERR_ARGUMENT, "an available font without a name");
    // The new list replaces the former one, and a refused call leaves the former in place. With a
    // count of zero, MapNames goes back to the installed faces.
    sub->available = taken;
    sub->availableGiven = count > 0;
    return Succeed();
}

int MaiSetTolerance(MaiSubstituter *sub, int tolerance) {
    if (sub == nullptr) return NoSubstituter();
    // -1 is accepted besides 0 to 100: it means no tolerance of the run's own, so the session's
    // preference holds.
    if (tolerance < -1 || tolerance > 100)
        return Refuse(MAI_SUB_ERR_ARGUMENT, "the tolerance is a whole number from 0 to 100: " + std::to_string(tolerance));
    sub->tolerance = tolerance;
    return Succeed();
}

int MaiSetSpelling(MaiSubstituter *sub, unsigned direction) {
    if (sub == nullptr) return NoSubstituter();
    if (direction != MAI_SPELL_TO_MACINTOSH && direction != MAI_SPELL_TO_WINDOWS && direction != MAI_SPELL_NONE)
        return Refuse(MAI_SUB_ERR_ARGUMENT, "no such spelling direction: " + std::to_string(direction));
    sub->spelling = direction;
    return Succeed();
}

int MaiSetCacheUse(MaiSubstituter *sub, int use) {
    if (sub == nullptr) return NoSubstituter();
    sub->useCache = use != 0;
    return Succeed();
}

int MaiKeepSystemFonts(int keep) {
    const std::string faces = FaceCacheFile();
    // The file is put beside the face cache: "/a/b/faces" has its last slash at 4, so the first 5
    // characters, "/a/b/", are kept. Without a slash, npos + 1 wraps to 0 and no folder is put
    // before the name.
    const std::string file = keep && !faces.empty() ? faces.substr(0, faces.rfind('/') + 1) + "screen-fonts.cache" : "";
    PortableKeepScreenFonts(file.c_str());
    return Succeed();
}

int MaiSetNumberDatabase(MaiSubstituter *sub, const char *path) {
    if (sub == nullptr) return NoSubstituter();
    // The path is not checked here; FindNumberSources first gets it when a run starts, and its
    // failure becomes that run's return code.
    sub->database = path ? path : "";
    return Succeed();
}

int MaiSetExplain(MaiSubstituter *sub, int explain) {
    if (sub == nullptr) return NoSubstituter();
    // This governs both the flag copied into each new run and whether MapNames is asked for the
    // nearest faces.
    sub->explain = explain != 0;
    return Succeed();
}

int MaiSetSuggest(MaiSubstituter *sub, int suggest) {
    if (sub == nullptr) return NoSubstituter();
    sub->suggest = suggest != 0;
    return Succeed();
}

// After the argument check, out is null on every failure; on success the caller owns the run and
// gives it back through MaiFreeRun.
int MaiSubstitute(MaiSubstituter *sub, const char *const *names, size_t count, MaiRun **out) {
    if (sub == nullptr || out == nullptr) return NoSubstituter();
    *out = nullptr;
    std::vector<std::string> taken;
    if (!bTakeNames(names, count, &taken)) return Refuse(MAI_SUB_ERR_ARGUMENT, "a requested font without a name");
    MaiRun *run = nullptr;
    if (int rc = NewRun(sub, &run)) return rc;
    if (int rc = MapNamesOf(sub, std::move(taken), run)) {
        // MapNames may have filled part of the run before failing, so all of it is dropped.
        delete run;
        return rc;
    }
    MakeResultTexts(run);
    *out = run;
    return Succeed();
}

// Describes names without a map request: it reads each name, its number and its class, but chooses
// no substitute, so the tolerance and spelling settings play no part.
int MaiDescribe(MaiSubstituter *sub, const char *const *names, size_t count, MaiRun **out) {
    if (sub == nullptr || out == nullptr) return NoSubstituter();
    *out = nullptr;
    std::vector<std::string> taken;
    if (!bTakeNames(names, count, &taken)) return Refuse(MAI_SUB_ERR_ARGUMENT, "a font without a name");
    NumberSources sources;
    // The sources are looked up before the run is allocated, so this return has nothing to free.
    if (int rc = FindNumberSources(sub->database, &sources)) return rc;
    MaiRun *run = nullptr;
    if (int rc = NewRun(sub, &run)) return rc;
    MapRun &r = run->run;
    // The installed faces are used even when MaiSetAvailable gave a list.
    r.faces = InstalledFaces(sub->folderDc, sub->useCache);
    // The faces need their numbers before the loop below, because NumberOfRequest falls back on an
    // installed face's number when no database knows the name.
    NumberFaces(sources, &r.faces, &r.classes);
    r.notes = sources.skipped;
    for (const std::string &name : taken) {
        Substitution s;
        s.requested = name;
        s.name = NameOfRequest(r.faces, name);
        s.asked = s.name.family;
        NumberOfRequest(sources, r.faces, name, s.name, s.requestedPanose, &s.requestedSource);
        // The class the number and the name give, without the configuration's.
        s.requestedClass = ClassOf(s.requestedPanose, s.name.family);
        r.results.push_back(s);
    }
    MakeResultTexts(run);
    // The texts are indexed like the results, so MakeResultTexts must come first. One face of the
    // same family is enough to mark a name installed.
    for (size_t i = 0; i < r.results.size(); ++i)
        for (const InstalledFace &f : r.faces)
            run->texts[i].installed = run->texts[i].installed || bSameFamily(f.family, r.results[i].name.family);
    *out = run;
    return Succeed();
}

void MaiFreeRun(MaiRun *run) { delete run; }
