/*
 * Renders a system as a PDF: print produces betting slips placed by a calibration, and listing
 * produces copies of a column listing with optional images. Both commands take the system path as
 * their positional argument. Each refuses a --pdf target that is also one of its inputs, loads the
 * system with the stake options and builds a PrintDocument. They then hand the document to
 * writeDocument. With Qt, writeDocument renders it offscreen and writes the file through
 * writeOutputs; without Qt, it always throws.
 */
#include "CliPrint.h"

#include "CliInputs.h"
#include "CliOutputs.h"
#include "ShippedData.h"

#include "Calibration.h"
#include "ErrorCodes.h"
#include "FileCommands.h"
#include "FileReplace.h"
#include "ListingPlan.h"
#include "SlipPlan.h"
#include "SlipRange.h"

#ifdef DVX_HAVE_QT_RENDER
#include "PdfExport.h"

#include <QGuiApplication>
#include <QString>
#endif

#include <filesystem>
#include <iostream>
#include <memory>

namespace dvx::cli {

namespace {

std::string requiredSystem(Args& args) {
    const auto path = args.positional();
    if (!path) {
        throw UsageError("a SYSTEM file (.dvx or .txt) is required");
    }
    return *path;
}

// Without --calibration the starting calibration is used. A given file is read up to
// kCalibrationMaxSize. It is refused when calibrationOutsideSlip returns a reason, and that reason
// is placed in the error.
Calibration calibrationFrom(const std::optional<std::string>& path) {
    if (!path) {
        return startingCalibration();
    }
    std::string bytes;
    if (const auto error = readWholeFile(*path, bytes, kCalibrationMaxSize)) {
        throw UsageError("--calibration: cannot read " + *path + ": " +
                         readFailure(error, kCalibrationMaxSize));
    }
    const auto calibration = parseCalibration(bytes);
    if (const auto refusal = calibrationOutsideSlip(calibration)) {
        throw UsageError("--calibration: " + *path + ": " + *refusal);
    }
    return calibration;
}

#ifdef DVX_HAVE_QT_RENDER
// Qt's note that it picked a runtime folder is no news to a command line.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages are dropped, as is the runtime-folder note. Warnings and errors
    // still reach stderr.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    std::cerr << message.toStdString() << "\n";
}

// Drawing text needs a GUI application; no display is needed for a file.
class OffscreenApplication final {
public:
    // A QGuiApplication is created only when none exists yet. The offscreen platform is set only
    // when QT_QPA_PLATFORM is empty or unset, so a platform chosen by the user is kept.
    OffscreenApplication() {
        qInstallMessageHandler(quietMessages);
        if (!QGuiApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            application_ = std::make_unique<QGuiApplication>(argc_, argv_);
        }
    }

private:
    // QGuiApplication keeps references to argc and argv, so they are members. Declared before
    // application_, they are destroyed after it.
    int argc_ = 1;
    char name_[16] = "decaventrix-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

// Renders the whole document into memory first, so a drawing failure leaves every file untouched.
// It then prints the number of pages sent.
int writeDocument(const PrintDocument& document, const std::string& pdf) {
    OffscreenApplication application;
    std::string bytes;
    const auto outcome = renderPdf(document, bytes);
    if (!outcome.ok()) {
        throw UsageError("--pdf: cannot draw " + pdf + ": " + outcome.failure->description);
    }
    // Written as every other output is: a stream in place, a file replaced whole.
    writeOutputs({{"--pdf", pdf, std::move(bytes)}});
    std::cout << outcome.pagesSent << " pagine\n";
    return 0;
}
#else
// Without Qt there is no renderer, so every print or listing request fails here.
int writeDocument(const PrintDocument&, const std::string&) {
    throw UsageError("this build has no PDF renderer (built without Qt)");
}
#endif

// An empty result, when the shipped images are not found, makes the listing go without images.
std::string defaultImagesFolder() {
    // The program's own pictures, wherever its shipped files are.
    const auto folder = shippedDataFolder("images/logoTabulato.jpg");
    return folder.empty() ? folder : folder + "images/";
}

// A given folder must exist. A trailing slash is added when missing, so "pics" becomes "pics/".
std::string imagesFolderOf(const std::optional<std::string>& given) {
    if (!given) {
        return defaultImagesFolder();
    }
    std::error_code ignored;
    if (!std::filesystem::is_directory(*given, ignored)) {
        throw UsageError("--images: " + *given + " is not a folder");
    }
    return given->back() == '/' ? *given : *given + "/";
}

} // namespace

// The slip range defaults to the whole system. For example, with 12 slips, --from 3 alone gives
// slips 3..12. checkSlipRange rejects bounds outside 1..slips.
int runPrint(Args& args) {
    const auto path = requiredSystem(args);
    const auto pdf = args.takeRequired("--pdf");
    const auto from = args.take("--from");
    const auto to = args.take("--to");
    const bool coupon = args.flag("--coupon");
    const auto calibrationPath = args.take("--calibration");
    const auto header = args.take("--header").value_or("");
    const auto stake = takeStake(args);
    args.finish();
    // The calibration file is an input too, so it is checked before it is read. An absent one
    // becomes an empty path, which is skipped.
    refuseOverInput("--pdf", pdf, {path, calibrationPath.value_or("")});
    const auto calibration = calibrationFrom(calibrationPath);
    const auto system = loadSystemWithStake(path, stake);

    const int slips = slipCount(*system);
    const int da = from ? parseInt(*from, "--from") : 1;
    const int a = to ? parseInt(*to, "--to") : slips;
    if (const auto error = checkSlipRange(da, a, 1, slips)) {
        throw UsageError(error->text);
    }
    SlipPrintInputs inputs;
    inputs.system = system.get();
    inputs.calibration = calibration;
    inputs.header = header;
    inputs.systemName = fileNamePanel(path);
    return writeDocument(slipDocument(inputs, {coupon, da, a}), pdf);
}

// --copies must be 1..99 and defaults to 1. Without an images folder the listing gets empty
// images. Their empty paths are then skipped by refuseOverInput.
int runListing(Args& args) {
    const auto path = requiredSystem(args);
    const auto pdf = args.takeRequired("--pdf");
    const auto header = args.take("--header").value_or("");
    const auto copiesText = args.take("--copies");
    const auto imagesFolder = args.take("--images");
    const bool blackAndWhite = args.flag("--bw");
    const auto stake = takeStake(args);
    args.finish();
    const int copies = copiesText ? parseInt(*copiesText, "--copies") : 1;
    if (copies < 1 || copies > 99) {
        throw UsageError("--copies must be 1 to 99");
    }
    const auto folder = imagesFolderOf(imagesFolder);
    // The colour flag passed to listingImagesIn is the opposite of --bw, so the colour images are
    // used unless --bw is given.
    const auto images = folder.empty() ? ListingImages{} : listingImagesIn(folder, !blackAndWhite);
    refuseOverInput("--pdf", pdf, {path, images.logo, images.vietato});
    const auto system = loadSystemWithStake(path, stake);

    ListingInputs inputs;
    inputs.system = system.get();
    inputs.header = header;
    inputs.systemName = fileNamePanel(path);
    inputs.images = images;
    return writeDocument(joinDocuments(listingCopies(inputs, copies)), pdf);
}

} // namespace dvx::cli
