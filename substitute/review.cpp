// The results dialog over a run's answers, on the desktop that is
// installed, for the user to look over and change.  A map request of the
// library would show its own answers; the run's differ (faces of the
// requested style, metric clones, class fallbacks), so the dialog is given
// lists made here: the requested names (one request's worth at a time), the
// families of the faces, and a result list in the requested list's order,
// holding the substitute of each.  What the user changes comes back into
// the run; exceptions kept there go into the session's table as the dialog
// stores them.  Rows that ask for one family are told apart by the face
// each asks for ("Arial Bold" beside "Arial Regular"); an exception
// belongs to a family, so one stored under such a row's name goes to the
// family.
#include <algorithm>
#include <cstring>

#include "dialogs/show_dialog.h"
#include "font_names.h"
#include "lists/exceptions.h"
#include "session/registry.h"
#include "session/session.h"
#include "lists/font_list.h"
#include "lists/handle_list.h"
#include "run.h"
#include "session_access.h"
#include "settings/settings.h"
#include "status.h"

namespace {

// A font list holds at most 619 records that come in name order.
constexpr size_t REVIEW_ROWS = 619;

std::string Field(const std::string &name) { return name.substr(0, FONT_NAME_SIZE - 1); }

bool Pack(HGLOBAL session, HGLOBAL *list, const std::string &name, const BYTE *panose, DWORD value) {
    std::string kept = Field(name);
    return rcMAIPackList(session, list, MAI_TAG_NAME, kept.c_str(), MAI_TAG_PANOSE, panose, MAI_TAG_HOSTVALUE,
                         &value, MAI_TAG_END) == MAI_OK;
}

// The families of the faces, each once, as the substitutes to choose from.
HGLOBAL FamilyList(HGLOBAL session, const MapRun &run) {
    HGLOBAL list = nullptr;
    std::vector<std::string> seen;
    for (size_t i = 0; i < run.faces.size() && seen.size() < REVIEW_ROWS; ++i) {
        std::string family = Field(run.faces[i].family);
        bool again = false;
        for (const std::string &s : seen) again = again || s == family;
        if (again) continue;
        seen.push_back(family);
        if (!Pack(session, &list, family, run.faces[i].panose, static_cast<DWORD>(i))) break;
    }
    return list;
}

// The name each row shows for what it asks: the family, with the face
// asked for where another row asks for the same family in another face.
std::vector<std::string> RowNames(const MapRun &run) {
    std::vector<std::string> names;
    std::vector<size_t> order;
    for (size_t i = 0; i < run.results.size(); ++i) {
        names.push_back(Field(run.results[i].asked));
        order.push_back(i);
    }
    auto same = [&](size_t a, size_t b) { return iCompareNames(names[a].c_str(), names[b].c_str()) == 0; };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return iCompareNames(names[a].c_str(), names[b].c_str()) < 0; });
    for (size_t first = 0, end = 0; first < order.size(); first = end) {
        const std::string face = StyleText(run.results[order[first]].name);
        bool faces = false;
        for (end = first + 1; end < order.size() && same(order[first], order[end]); ++end)
            faces = faces || StyleText(run.results[order[end]].name) != face;
        for (size_t k = first; faces && k < end; ++k)
            names[order[k]] = Field(names[order[k]] + " " + StyleText(run.results[order[k]].name));
    }
    return names;
}

WORD FindExceptionNamed(SessionSettings *settings, const std::string &name, ExceptionEntry *entry) {
    for (WORD i = 0; i < wExceptionCount(settings); ++i) {
        vGetException(settings, i, entry);
        if (iCompareNames(entry->missingName, name.c_str()) == 0) return i;
    }
    return NO_INDEX;
}

std::vector<ExceptionEntry> ExceptionsOf(HGLOBAL session) {
    SessionAccess access(session);
    std::vector<ExceptionEntry> entries(access.settings() ? wExceptionCount(access.settings()) : 0);
    for (WORD i = 0; i < entries.size(); ++i) vGetException(access.settings(), i, &entries[i]);
    return entries;
}

// An exception the dialog stored under a row's face name is moved to the
// row's family; an exception of that name the table held before stays.
void ExceptionsToFamilies(HGLOBAL session, const std::vector<ExceptionEntry> &before,
                          const std::vector<std::pair<std::string, std::string>> &faceNames) {
    SessionAccess access(session);
    SessionSettings *settings = access.settings();
    if (settings == nullptr) return;
    for (const auto &[face, family] : faceNames) {
        ExceptionEntry stored{};
        WORD at = FindExceptionNamed(settings, face, &stored);
        if (at == NO_INDEX) continue;
        auto kept = std::find_if(before.begin(), before.end(), [&](const ExceptionEntry &e) {
            return iCompareNames(e.missingName, face.c_str()) == 0;
        });
        if (kept != before.end() && std::memcmp(&*kept, &stored, sizeof stored) == 0) continue;
        if (kept != before.end()) {
            ExceptionEntry old = *kept;
            wChangeException(settings, at, &old);
        } else {
            vDeleteException(settings, at);
        }
        vCopyName(stored.missingName, family.c_str(), FONT_NAME_SIZE);
        vStoreException(settings, &stored);
    }
}

DWORD DefaultFlags(const Substitution &s) {
    if (s.method == Method::defaultFont) return FR_PREF_DEFAULT;
    if (s.method == Method::systemDefault) return FR_SYSTEM_DEFAULT;
    return 0;
}

// One result record per requested record, at the same index: the
// requested list keeps name order, so it is read back for the order.
HGLOBAL ResultList(HGLOBAL session, HGLOBAL requested, const MapRun &run) {
    std::vector<DWORD> order;
    for (WORD index = 0; index != 0xFFFF;) {
        DWORD value = 0;
        WORD next = wMAIUnpackList(session, requested, index, MAI_TAG_HOSTVALUE, &value, MAI_TAG_END);
        if (next == MAI_ERR_FAILED || value >= run.results.size()) return nullptr;
        order.push_back(value);
        index = next;
    }
    HGLOBAL result = hNewFontList(static_cast<WORD>(order.size()));
    HandleList *list = result ? pLockFontListHeader(result) : nullptr;
    if (list == nullptr) {
        if (result) vFreeFontList(result);
        return nullptr;
    }
    bool ok = true;
    for (DWORD i : order) {
        const Substitution &s = run.results[i];
        FontRecord record{};
        std::string name = Field(s.family);
        std::memcpy(record.name, name.c_str(), name.size() + 1);
        std::memcpy(record.panose, s.substitutePanose, sizeof record.panose);
        record.hostValue = i;
        record.flags = DefaultFlags(s);
        ok = ok && wListAppend(list, &record) != NO_INDEX;
    }
    GlobalUnlock(result);
    if (!ok) vFreeFontList(result);
    return ok ? result : nullptr;
}

// The face that stands for a family the user chose: its regular face when
// it has one.
int FaceOfFamily(const MapRun &run, const std::string &family) {
    int found = -1;
    for (size_t i = 0; i < run.faces.size(); ++i) {
        if (Field(run.faces[i].family) != family) continue;
        if (found < 0 || run.faces[i].style == "Regular") found = static_cast<int>(i);
    }
    return found;
}

void TakeChoice(const MapRun &run, const FontRecord &record, Substitution *s) {
    s->family = record.name;
    s->face = FaceOfFamily(run, s->family);
    s->style = s->face >= 0 ? run.faces[static_cast<size_t>(s->face)].style : "";
    std::memcpy(s->substitutePanose, record.panose, sizeof s->substitutePanose);
    s->substituteSource = "chosen in the results dialog";
    s->method = Method::review;
    s->distance = NO_DISTANCE;
    s->nearest.clear();
    s->why.clear();
}

// The dialog over the three lists, as a map request shows it; false when
// it cannot be shown.
bool ShowDialog(HGLOBAL session, HGLOBAL result, HGLOBAL available, HGLOBAL requested, MapRun *run) {
    SessionAccess access(session);
    MappingSession *s = access.session();
    HandleList *results = pLockFontListHeader(result);
    HandleList *availables = pLockFontListHeader(available);
    HandleList *requesteds = pLockFontListHeader(requested);
    bool shown = false;
    if (s && access.settings() && results && availables && requesteds && rcBindSession(s) == MAI_OK) {
        s->resultList = results;
        s->availableList = availables;
        s->requestedList = requesteds;
        shown = rcShowResultsDialog(s->ownerWindow) != MAI_ERR_FAILED;
        s->resultList = s->availableList = s->requestedList = nullptr;
    }
    if (shown && (pFontListLock(results) != nullptr)) {
        for (WORD r = 0; r < wFontCount(results); ++r) {
            auto *record = static_cast<const FontRecord *>(pListItem(results, r));
            if (record && (record->flags & FR_CHANGED) && record->hostValue < run->results.size())
                TakeChoice(*run, *record, &run->results[record->hostValue]);
        }
        vFontListUnlock(results);
    }
    for (auto [handle, header] : {std::pair{result, results}, {available, availables}, {requested, requesteds}})
        if (header) GlobalUnlock(handle);
    return shown;
}

bool bExceptionsChanged(HGLOBAL session) {
    SessionAccess access(session);
    return access.settings() && bListModified(&access.settings()->exceptions) != 0;
}

int CannotShow() { return Refuse(MAI_SUB_ERR_DIALOG, "cannot show the results dialog"); }

}  // namespace

int MaiReview(MaiSubstituter *substituter, MaiRun *reviewed, int *kept) {
    if (kept) *kept = 0;
    if (substituter == nullptr || reviewed == nullptr) return Refuse(MAI_SUB_ERR_ARGUMENT, "no substituter or run");
    HGLOBAL session = substituter->session;
    MapRun *run = &reviewed->run;
    if (run->results.empty()) return Succeed();
    HGLOBAL available = FamilyList(session, *run);
    if (available == nullptr) return CannotShow();
    const std::vector<std::string> rowNames = RowNames(*run);
    int rc = MAI_SUB_OK;
    for (size_t start = 0; rc == 0 && start < run->results.size(); start += REVIEW_ROWS) {
        HGLOBAL requested = nullptr;
        bool ok = true;
        std::vector<std::pair<std::string, std::string>> faceNames;
        for (size_t i = start; ok && i < std::min(run->results.size(), start + REVIEW_ROWS); ++i) {
            ok = Pack(session, &requested, rowNames[i], run->results[i].requestedPanose, static_cast<DWORD>(i));
            if (rowNames[i] != Field(run->results[i].asked)) faceNames.emplace_back(rowNames[i], Field(run->results[i].asked));
        }
        HGLOBAL result = ok ? ResultList(session, requested, *run) : nullptr;
        const std::vector<ExceptionEntry> before = faceNames.empty() ? std::vector<ExceptionEntry>{} : ExceptionsOf(session);
        if (result == nullptr || !ShowDialog(session, result, available, requested, run)) rc = CannotShow();
        else if (!faceNames.empty()) ExceptionsToFamilies(session, before, faceNames);
        for (HGLOBAL list : {result, requested})
            if (list) rcMAIFreeList(session, list);
    }
    rcMAIFreeList(session, available);
    MakeResultTexts(reviewed);
    if (kept) *kept = bExceptionsChanged(session);
    return rc == MAI_SUB_OK ? Succeed() : rc;
}
