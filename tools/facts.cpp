#include "app/start.h"
#include "games/games.h"
#include "shell/gamepaths.h"
#include "tools/demogame.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <array>

// pado-facts FILE: writes FILE, shell variables that say what each program is (its INI file,
// desktop entry and games) and what each game is (its executable, INI key, default and demo
// folders). The scripts that install, start and check the programs read them from there, so that
// none of it is written twice.
namespace {

// A value in single quotes, which the shell reads back as it is.
QString quoted(QString value)
{
    value.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// A program's name or a game's key, which become part of variable names.
bool isShellWord(const QString& name)
{
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9_]*$"));
    return word.match(name).hasMatch();
}

struct Facts
{
    QStringList lines;
    QStringList unusable; // names that cannot be part of a variable name

    void add(const QString& variable, const QString& value)
    {
        lines << variable + QLatin1Char('=') + quoted(value);
    }
    QString prefix(const char* kind, const char* name)
    {
        const QString n = QString::fromLatin1(name);
        if (!isShellWord(n))
            unusable << n;
        return QStringLiteral("%1_%2_").arg(QLatin1String(kind), n);
    }
};

void addPrograms(Facts& facts)
{
    const std::array programs{&app::padoProgram(), &app::braxoProgram(), &app::torvekProgram()};
    QStringList names;
    for (const shell::Program* program : programs) {
        names << QString::fromLatin1(program->name);
        const QString p = facts.prefix("program", program->name);
        QStringList games;
        for (const setup::GameInfo* game : program->games)
            games << QString::fromLatin1(game->key);
        facts.add(p + QStringLiteral("ini_file"), program->iniFileName());
        facts.add(p + QStringLiteral("desktop_file"), program->desktopFileName);
        facts.add(p + QStringLiteral("games"), games.join(QLatin1Char(' ')));
    }
    facts.lines.prepend(QStringLiteral("programs=") + quoted(names.join(QLatin1Char(' '))));
}

void addGames(Facts& facts)
{
    QStringList keys;
    for (const setup::Game* game : games::allGames()) {
        const setup::GameInfo& info = game->info;
        keys << QString::fromLatin1(info.key);
        const QString g = facts.prefix("game", info.key);
        facts.add(g + QStringLiteral("exe"), QString::fromLatin1(info.exeName));
        facts.add(g + QStringLiteral("ini_key"), QString::fromLatin1(info.iniKey));
        facts.add(g + QStringLiteral("default_folder"), QString::fromLatin1(info.defaultFolder));
        facts.add(g + QStringLiteral("demo_folder"), tools::demoFolderName(*game));
    }
    facts.add(QStringLiteral("games"), keys.join(QLatin1Char(' ')));
}

// Writes the facts into `path`; false with `error` set when a name is unusable or the write fails.
bool writeFacts(const QString& path, QString* error)
{
    Facts facts;
    addPrograms(facts);
    addGames(facts);
    facts.add(QStringLiteral("ini_section"), QLatin1String(shell::IniSection));
    if (!facts.unusable.isEmpty()) {
        *error = QStringLiteral("not usable in a shell variable name: ") +
                 facts.unusable.join(QStringLiteral(", "));
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        out << "# What the programs and games are, written by pado-facts from the game "
               "descriptors.\n"
            << facts.lines.join(QLatin1Char('\n')) << '\n';
    }
    if (file.commit())
        return true;
    *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    QString error;
    if (argc != 2) {
        err << "usage: pado-facts FILE\n";
        return 2;
    }
    if (!writeFacts(QString::fromLocal8Bit(argv[1]), &error)) {
        err << "pado-facts: " << error << '\n';
        return 1;
    }
    return 0;
}
