/*
 * The penalty database block and its readers.  The block is built at
 * compile time from the readable tables: header, the family-pair entries in
 * their order, their weight rows, the comparison lists of cross entries,
 * the digit descriptors, then each table once, in the order first named.
 * A descriptor that names a table already placed points at its bytes, so
 * shared tables are never copied.  Every offset is computed here, and the
 * finished block is checked at compile time: the right size, every offset
 * and length inside it, every table the size its method needs, every
 * penalty from 0 to 20.
 */
#include "engine/penalty_db.h"

#include <array>
#include <span>

#include "engine/penalty_tables.h"
#include "platform/byte_reader.h"

namespace {

// A pair of one kind must have exactly this many rows, one for each digit 1 to 9. The block stores
// no count for such a pair, and iComparisonCount answers with this constant.
constexpr int MAX_COMPARISONS = 9;
constexpr BYTE MAX_PENALTY = 20;
constexpr BYTE NO_FIT_PENALTY = 10;

// One weighted comparison of two digits. The table is a view of bytes owned elsewhere and stays
// empty for PDB_DIFFERENCE. Its address also identifies it when BuildImage looks for a table it
// has already placed.
struct ComparisonSpec {
    BYTE digitA;
    BYTE digitB;
    BYTE weight;
    // Sets the table size the checks demand: a triangle must have exactly TriangleSize(maximum)
    // penalties, and a square may have no more rows or columns than this.
    BYTE maximum;
    BYTE method;
    std::span<const BYTE> table;
};

struct EntrySpec {
    BYTE firstKind;
    BYTE secondKind;
    // Decides whether a comparison list is written. Without one the rows' digits are dropped, and
    // readers take row k to be digit k + 1.
    bool cross;
    int count;
    std::array<ComparisonSpec, MAX_COMPARISONS> rows;
};

constexpr std::span<const BYTE> NONE{};

/* A comparison of digit k of both numbers. */
constexpr ComparisonSpec Same(BYTE k, BYTE weight, BYTE maximum, BYTE method,
                              std::span<const BYTE> table = NONE)
{
    return {k, k, weight, maximum, method, table};
}

// The order of the two digits matters, because the pair has a different kind on each side:
// Cross(3, 7, ...) is not the same comparison as Cross(7, 3, ...).
constexpr ComparisonSpec Cross(BYTE digitA, BYTE digitB, BYTE weight, BYTE maximum, BYTE method,
                               std::span<const BYTE> table = NONE)
{
    return {digitA, digitB, weight, maximum, method, table};
}

// In a pair of one kind, the rows must run from digit 1 to digit 9 without a gap, since position
// alone tells the digit after the build. That is why a digit of weight 0, such as digit 2 of the
// 5/5 pair, still has its row. The cross pair may skip or repeat digits: 6/2 leaves out digit 6 of
// the first number and uses its digit 3 twice.
constexpr std::array<EntrySpec, 6> ENTRIES = {{
    {2, 2, false, 9, {{
        Same(1, 7, 15, PDB_TRIANGLE, F2_SERIF_STYLE),
        Same(2, 8, 11, PDB_TRIANGLE, F2_WEIGHT),
        Same(3, 9, 9, PDB_TRIANGLE, F2_PROPORTION),
        Same(4, 5, 9, PDB_DIFFERENCE),
        Same(5, 2, 9, PDB_TRIANGLE, F2_STROKE_VARIATION),
        Same(6, 2, 11, PDB_TRIANGLE, F2_ARM_STYLE),
        Same(7, 6, 15, PDB_TRIANGLE, F2_LETTERFORM),
        Same(8, 2, 13, PDB_TRIANGLE, F2_MIDLINE),
        Same(9, 1, 7, PDB_TRIANGLE, F2_X_HEIGHT),
    }}},
    {6, 6, false, 9, {{
        Same(1, 9, 12, PDB_TRIANGLE, F6_DIGIT1),
        Same(2, 8, 11, PDB_DIFFERENCE),
        Same(3, 5, 11, PDB_TRIANGLE_NO_FIT, F6_DIGIT3),
        Same(4, 7, 3, PDB_TRIANGLE, F6_DIGIT4),
        Same(5, 5, 9, PDB_DIFFERENCE),
        Same(6, 4, 12, PDB_TRIANGLE, F6_DIGIT6),
        Same(7, 4, 9, PDB_TRIANGLE_NO_FIT, F6_DIGIT7),
        Same(8, 5, 6, PDB_LINEAR, F6_DIGIT8),
        Same(9, 4, 5, PDB_LINEAR, F6_DIGIT9),
    }}},
    {6, 2, true, 7, {{
        Cross(1, 1, 9, 15, PDB_SQUARE, X62_SERIF),
        Cross(2, 2, 8, 11, PDB_DIFFERENCE),
        Cross(3, 3, 6, 11, PDB_SQUARE, X62_WIDTH),
        Cross(3, 7, 4, 15, PDB_SQUARE, X62_WIDTH_LETTERFORM),
        Cross(4, 3, 4, 9, PDB_SQUARE, X62_PITCH),
        Cross(5, 4, 5, 9, PDB_DIFFERENCE),
        Cross(7, 7, 4, 15, PDB_SQUARE, X62_LETTERFORM),
    }}},
    {3, 3, false, 9, {{
        Same(1, 5, 9, PDB_TRIANGLE, F3_TOOL),
        Same(2, 4, 11, PDB_DIFFERENCE),
        Same(3, 6, 9, PDB_SQUARE, F3_SPACING),
        Same(4, 3, 7, PDB_TRIANGLE, F3_ASPECT),
        Same(5, 4, 9, PDB_LINEAR, F3_CONTRAST),
        Same(6, 3, 10, PDB_TRIANGLE, F3_TOPOLOGY),
        Same(7, 2, 13, PDB_TRIANGLE, F3_FORM),
        Same(8, 1, 13, PDB_TRIANGLE, F3_FINIALS),
        Same(9, 1, 6, PDB_LINEAR, F6_DIGIT8),
    }}},
    {4, 4, false, 9, {{
        Same(1, 5, 12, PDB_TRIANGLE, F4_CLASS),
        Same(2, 4, 11, PDB_DIFFERENCE),
        Same(3, 4, 9, PDB_TRIANGLE, F4_ASPECT),
        Same(4, 3, 13, PDB_TRIANGLE, F4_CONTRAST),
        Same(5, 4, 16, PDB_TRIANGLE, F4_SERIF_VARIANT),
        Same(6, 4, 7, PDB_TRIANGLE, F4_TREATMENT),
        Same(7, 2, 8, PDB_TRIANGLE, F4_LINING),
        Same(8, 2, 15, PDB_TRIANGLE, F4_TOPOLOGY),
        Same(9, 1, 5, PDB_TRIANGLE, F4_RANGE),
    }}},
    {5, 5, false, 9, {{
        Same(1, 5, 12, PDB_TRIANGLE, F5_KIND),
        Same(2, 0, 11, PDB_DIFFERENCE),
        Same(3, 4, 3, PDB_TRIANGLE, F5_SPACING),
        Same(4, 0, 7, PDB_TRIANGLE, F3_ASPECT),
        Same(5, 4, 9, PDB_SQUARE, F5_CHARACTER_WIDTH),
        Same(6, 1, 9, PDB_SQUARE, F5_CHARACTER_WIDTH),
        Same(7, 1, 9, PDB_SQUARE, F5_CHARACTER_WIDTH),
        Same(8, 1, 9, PDB_SQUARE, F5_CHARACTER_WIDTH),
        Same(9, 1, 9, PDB_SQUARE, F5_CHARACTER_WIDTH),
    }}},
}};

/* Room to build in; the finished size is checked against the fixed one. */
constexpr int BUILD_CAPACITY = 4096;

// The bytes start at zero, and BuildImage relies on that for those it never writes: the pad byte
// of an entry and the first byte of a weight row.
struct Image {
    std::array<BYTE, BUILD_CAPACITY> bytes{};
    int size = 0;
};

// Low byte first, to match the u16le reads that ReadFamilyPair and the other readers make.
constexpr void Put16(Image &image, int at, int value)
{
    image.bytes[at] = (BYTE)(value & 0xFF);
    image.bytes[at + 1] = (BYTE)((value >> 8) & 0xFF);
}

// A 16-bit count and two bytes per comparison: the 6/2 pair with 7 comparisons takes 2 + 2 * 7 =
// 16 bytes. A pair of one kind takes none.
constexpr int ListSize(const EntrySpec &entry)
{
    return entry.cross ? 2 + 2 * entry.count : 0;
}

/* Where an earlier comparison already placed the same table, or 0. */
constexpr int PlacedBefore(const std::array<std::array<int, MAX_COMPARISONS>, 6> &placed, int e,
                           int k)
{
    // Tables are matched by address, not by content, so two separate arrays with equal bytes would
    // each be stored. F6_DIGIT8, named by both the 6/6 and the 3/3 pair, is found here the second
    // time.
    const BYTE *bytes = ENTRIES[e].rows[k].table.data();
    for (int pe = 0; pe <= e; ++pe) {
        // In the current entry the search stops before row k, because placed holds offsets just
        // for the rows already built.
        const int last = pe == e ? k : ENTRIES[pe].count;
        for (int pk = 0; pk < last; ++pk)
            if (ENTRIES[pe].rows[pk].table.data() == bytes)
                return placed[pe][pk];
    }
    // 0 can stand for "not placed" because offset 0 lies in the header, where no table can start.
    return 0;
}

// Lays the block out in two steps. It first works out where each region starts from the sizes of
// those before it, then fills the regions side by side in one pass over the entries, with listAt,
// descriptorAt and tableAt as running write positions. An entry's offsets must be written before
// its own list and descriptors move those positions on.
constexpr Image BuildImage()
{
    Image image;
    const int entryCount = (int)ENTRIES.size();
    const int weightsAt = PDB_HEADER_SIZE + PDB_ENTRY_SIZE * entryCount;
    int listAt = weightsAt + PDB_WEIGHT_ROW_SIZE * entryCount;
    int descriptorAt = listAt;
    for (const EntrySpec &entry : ENTRIES)
        descriptorAt += ListSize(entry);
    // Tables follow the last descriptor. The six pairs have 9 + 9 + 7 + 9 + 9 + 9 = 52
    // comparisons, so at 6 bytes each the descriptors take 312 bytes.
    int tableAt = descriptorAt;
    for (const EntrySpec &entry : ENTRIES)
        tableAt += PDB_DESCRIPTOR_SIZE * entry.count;

    Put16(image, 0, PENALTY_DB_VERSION);
    Put16(image, 2, PENALTY_DB_SIGNATURE);
    Put16(image, 4, entryCount);
    Put16(image, 6, PENALTY_DB_SIZE);

    std::array<std::array<int, MAX_COMPARISONS>, 6> placed{};
    for (int e = 0; e < entryCount; ++e) {
        const EntrySpec &entry = ENTRIES[e];
        const int at = PDB_HEADER_SIZE + PDB_ENTRY_SIZE * e;
        const int weightAt = weightsAt + PDB_WEIGHT_ROW_SIZE * e;
        image.bytes[at] = entry.firstKind;
        image.bytes[at + 1] = entry.secondKind;
        image.bytes[at + 2] = 0;
        image.bytes[at + 3] = NO_FIT_PENALTY;
        image.bytes[at + 4] = 0;
        Put16(image, at + 6, weightAt);
        // A list offset of 0 is the mark of a pair of one kind, which iComparisonCount and
        // vComparisonDigits test for.
        Put16(image, at + 8, entry.cross ? listAt : 0);
        Put16(image, at + 10, descriptorAt);
        if (entry.cross) {
            Put16(image, listAt, entry.count);
            for (int k = 0; k < entry.count; ++k) {
                image.bytes[listAt + 2 + 2 * k] = entry.rows[k].digitA;
                image.bytes[listAt + 3 + 2 * k] = entry.rows[k].digitB;
            }
            listAt += ListSize(entry);
        }
        for (int k = 0; k < entry.count; ++k) {
            const ComparisonSpec &row = entry.rows[k];
            // Weights start at byte 1 of the row, so for a pair of one kind the index is the digit
            // itself. For a cross pair it is the comparison's position plus one, not a digit.
            image.bytes[weightAt + 1 + k] = row.weight;
            int offset = 0;
            if (!row.table.empty()) {
                offset = PlacedBefore(placed, e, k);
                if (offset == 0) {
                    offset = tableAt;
                    for (BYTE value : row.table)
                        image.bytes[tableAt++] = value;
                }
            }
            // Recorded for shared tables too, and as 0 for rows without a table, so that
            // PlacedBefore can index any earlier row.
            placed[e][k] = offset;
            image.bytes[descriptorAt] = row.maximum;
            image.bytes[descriptorAt + 1] = row.method;
            Put16(image, descriptorAt + 2, offset);
            Put16(image, descriptorAt + 4, (int)row.table.size());
            descriptorAt += PDB_DESCRIPTOR_SIZE;
        }
    }
    image.size = tableAt;
    return image;
}

constexpr Image IMAGE = BuildImage();
static_assert(IMAGE.size == PENALTY_DB_SIZE, "the penalty tables do not fill the block exactly");

// Copies the used part of the build buffer into an array of the exact size, so that the checks on
// block.size() measure the real block and not the spare capacity.
constexpr std::array<BYTE, PENALTY_DB_SIZE> Trim(const Image &image)
{
    std::array<BYTE, PENALTY_DB_SIZE> block{};
    for (int i = 0; i < PENALTY_DB_SIZE; ++i)
        block[i] = image.bytes[i];
    return block;
}

constexpr std::array<BYTE, PENALTY_DB_SIZE> BLOCK = Trim(IMAGE);

/* One 12-byte family-pair entry: the two kinds, the three penalties, a
 * pad byte, then the offsets of the weight row, the comparison list (0 for
 * a pair of one kind) and the descriptors. */
constexpr FamilyPair ReadFamilyPair(ByteReader entry)
{
    FamilyPair pair{};
    pair.firstKind = entry.u8();
    pair.secondKind = entry.u8();
    pair.anyPenalty = entry.u8();
    pair.noFitPenalty = entry.u8();
    pair.equalPenalty = entry.u8();
    // The pad byte brings the three 16-bit offsets to bytes 6, 8 and 10 of the entry, where
    // BuildImage puts them.
    entry.skip(1);
    pair.weightOffset = entry.u16le();
    pair.listOffset = entry.u16le();
    pair.descriptorOffset = entry.u16le();
    return pair;
}

/* One 6-byte descriptor: maximum, method, table offset, table length. */
struct DescriptorFields {
    BYTE maximum;
    BYTE method;
    WORD offset;
    WORD length;
};

// Takes the reader by reference, so repeated calls walk through consecutive descriptors.
constexpr DescriptorFields ReadDescriptorFields(ByteReader &r)
{
    DescriptorFields d{};
    d.maximum = r.u8();
    d.method = r.u8();
    d.offset = r.u16le();
    d.length = r.u16le();
    return d;
}

// The number of unordered pairs of different values from 2 to maximum. For maximum 9 there are 8
// values and 8 * 7 / 2 = 28 pairs.
constexpr int TriangleSize(int maximum)
{
    return (maximum - 1) * (maximum - 2) / 2;
}

constexpr bool bPenaltiesInRange(std::span<const BYTE> penalties)
{
    for (BYTE value : penalties)
        if (value > MAX_PENALTY)
            return false;
    return true;
}

/* The table of one descriptor has exactly the size its method reads. */
constexpr bool bTableIsSound(std::span<const BYTE> block, int maximum, int method, int offset,
                             int length)
{
    // This method has no table, so both fields must be 0; ReadDigitDescriptor turns that offset
    // into a null table pointer.
    if (method == PDB_DIFFERENCE)
        return offset == 0 && length == 0;
    if (offset < PDB_HEADER_SIZE || length <= 0 || offset + length > (int)block.size())
        return false;
    std::span<const BYTE> table = block.subspan(offset, length);
    switch (method) {
    case PDB_SQUARE: {
        const int rows = table[0], columns = table[1];
        // A square starts with its row count, its column count and a zero byte, then holds (rows -
        // 1) * (columns - 1) penalties. Counts of 15 and 11 would need 14 * 10 = 140 of them.
        return length >= PDB_SQUARE_HEADER && rows >= 2 && columns >= 2 && rows <= maximum &&
               columns <= maximum && table[2] == 0 &&
               length == PDB_SQUARE_HEADER + (rows - 1) * (columns - 1) &&
               bPenaltiesInRange(table.subspan(PDB_SQUARE_HEADER));
    }
    case PDB_TRIANGLE:
        return length == TriangleSize(maximum) && bPenaltiesInRange(table);
    case PDB_TRIANGLE_NO_FIT:
        // The same triangle with one extra byte, which is held to the same penalty limit.
        return length == 1 + TriangleSize(maximum) && bPenaltiesInRange(table);
    case PDB_LINEAR:
        // Two bytes, a base and a step, replace a full table. The bound is on the base plus
        // maximum - 3 steps: with maximum 6, as for F6_DIGIT8, the base plus three steps may not
        // exceed 20.
        return length == 2 && table[0] + table[1] * (maximum - 3) <= MAX_PENALTY;
    default:
        return false;
    }
}

/* The comparison list of a cross pair: a count, then digit pairs. */
constexpr bool bComparisonListIsSound(ByteReader list, int *count)
{
    *count = list.u16le();
    if (*count > MAX_COMPARISONS)
        return false;
    // Digits index a ten-byte number, so 9 is the highest allowed. A list that runs past the end
    // of the block is caught by the reader's failed flag after the loop.
    for (int k = 0; k < *count; ++k)
        if (list.u8() > 9 || list.u8() > 9)
            return false;
    return !list.failed;
}

constexpr bool bBlockIsSound(std::span<const BYTE> block)
{
    ByteReader r{block};
    const int version = r.u16le(), signature = r.u16le(), entryCount = r.u16le();
    const int size = r.u16le();
    if (version != PENALTY_DB_VERSION || signature != PENALTY_DB_SIGNATURE || size != (int)block.size())
        return false;
    for (int e = 0; e < entryCount; ++e) {
        // ReadFamilyPair gets a copy of this reader, so entry.failed below reflects the taking of
        // the entry's bytes, not the reading of its fields.
        ByteReader entry = r.sub(PDB_ENTRY_SIZE);
        const FamilyPair pair = ReadFamilyPair(entry);
        // Equal kinds and a missing list must go together, or the run-time readers would take the
        // wrong digits or the wrong number of comparisons.
        const bool same = pair.firstKind == pair.secondKind;
        if (entry.failed || same != (pair.listOffset == 0) ||
            pair.weightOffset + PDB_WEIGHT_ROW_SIZE > (int)block.size())
            return false;
        int count = MAX_COMPARISONS;
        if (!same && !bComparisonListIsSound(r.from(pair.listOffset), &count))
            return false;
        ByteReader descriptors = r.from(pair.descriptorOffset);
        for (int k = 0; k < count; ++k) {
            const DescriptorFields d = ReadDescriptorFields(descriptors);
            if (descriptors.failed || d.maximum > PDB_HIGHEST_MAXIMUM ||
                !bTableIsSound(block, d.maximum, d.method, d.offset, d.length))
                return false;
        }
    }
    return !r.failed;
}

static_assert(bBlockIsSound(BLOCK), "the penalty database block is malformed");

ByteReader BlockFrom(int offset)
{
    return ByteReader{BLOCK}.from(offset);
}

}  // namespace

const BYTE *pPenaltyDatabase(void)
{
    return BLOCK.data();
}

// Searches the entries in block order and accepts the kinds either way round. Kinds 2 and 6 find
// the 6/2 entry with *reversed TRUE, while 6 and 2 find it with FALSE. The caller needs this
// because the entry's digits differ by side, as in the comparison of digit 5 with digit 4. When no
// entry fits, as for 2 and 3, neither output is written.
BOOL bFindFamilyPair(BYTE kindA, BYTE kindB, FamilyPair *pair, BOOL *reversed)
{
    ByteReader r{BLOCK};
    r.skip(4);
    const int entryCount = r.u16le();
    // Steps over the size field, the last one in the header, to the first entry.
    r.seek(PDB_HEADER_SIZE);
    for (int e = 0; e < entryCount; ++e) {
        const FamilyPair entry = ReadFamilyPair(r.sub(PDB_ENTRY_SIZE));
        const bool forward = entry.firstKind == kindA && entry.secondKind == kindB;
        if (!forward && !(entry.firstKind == kindB && entry.secondKind == kindA))
            continue;
        *pair = entry;
        *reversed = forward ? FALSE : TRUE;
        return TRUE;
    }
    return FALSE;
}

// The weight of comparison k is at index k + 1 of this row. The pointer leads into the static
// block, so it stays valid and must not be freed.
const BYTE *pWeightRow(const FamilyPair *pair)
{
    return BLOCK.data() + pair->weightOffset;
}

int iComparisonCount(const FamilyPair *pair)
{
    if (pair->listOffset == 0)
        return MAX_COMPARISONS;
    return BlockFrom(pair->listOffset).u16le();
}

// k must be from 0 to iComparisonCount(pair) - 1; it is not checked here. For the 6/2 pair, k = 3
// reads the two bytes at list offset + 8 and gives digits 3 and 7.
void vComparisonDigits(const FamilyPair *pair, int k, BYTE *digitA, BYTE *digitB)
{
    if (pair->listOffset == 0) {
        *digitA = *digitB = (BYTE)(k + 1);
        return;
    }
    ByteReader row = BlockFrom(pair->listOffset + 2 + 2 * k);
    *digitA = row.u8();
    *digitB = row.u8();
}

// Uses the same k as vComparisonDigits, with the same limits. The table pointer leads into the
// static block and is null for PDB_DIFFERENCE, so the method has to be looked at before the table
// is read.
DigitDescriptor ReadDigitDescriptor(const FamilyPair *pair, int k)
{
    ByteReader r = BlockFrom(pair->descriptorOffset + PDB_DESCRIPTOR_SIZE * k);
    const DescriptorFields fields = ReadDescriptorFields(r);
    DigitDescriptor d;
    d.maximum = fields.maximum;
    d.method = fields.method;
    d.table = fields.offset ? BLOCK.data() + fields.offset : nullptr;
    d.tableLength = fields.length;
    return d;
}
