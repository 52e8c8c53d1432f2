package com.kestwoldgames.host;

import com.quelix.player.QuelixPlayer;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Takes the game from loading its library to an open table, as the phone app would. Fails by throwing. */
public final class JavaHost {
    private static final int FRAME_LIMIT = 1800;

    public static final class Activity {
        public Object getSystemService(String name) {
            return new Vibrator();
        }

        public Object getContentResolver() {
            return new Object();
        }
    }

    public static final class Vibrator {
        public boolean hasVibrator() {
            return false;
        }
    }

    /** Takes the folder of the programs and a folder for the game's data. */
    public static void main(String[] arguments) throws IOException, InterruptedException {
        Path programs = Path.of(arguments[0]);
        Path data = Files.createDirectories(Path.of(arguments[1]));
        Process server = new ProcessBuilder(programs.resolve("rura-server").toString(), "--port=0", "--wait=0", "--seed=1").start();
        try {
            String serverUrl = server.inputReader().readLine().split(" ")[2];
            Files.deleteIfExists(data.resolve("device-id"));
            QuelixPlayer.currentActivity = new Activity();
            saysWhyItCannotStart(data);
            QuelixPlayer.start(data.toString(), programs.resolve("content").toString(), false);
            awaitHeard("scene game -1 true true");
            awaitHeard("{\"type\":\"MinigameReady\"");
            describesThePhone(data);
            refusesAnotherThread();
            surviveAFailingHost();
            openTable(serverUrl, 1);
            stop();
            // The player signs out and another signs in, and the phone app rebuilds its screen: a second game
            // in the same process, at the same server, for another user.
            QuelixPlayer.start(data.toString(), programs.resolve("content").toString(), false);
            awaitHeard("{\"type\":\"MinigameReady\"");
            openTable(serverUrl, 2);
            stop();
            // The player goes back to the lobby as the game opens: the phone app closes it from within the
            // message, and opens another later.
            QuelixPlayer.start(data.toString(), programs.resolve("content").toString(), false);
            stopOnHearing("{\"type\":\"MinigameReady\"");
            QuelixPlayer.start(data.toString(), programs.resolve("content").toString(), false);
            awaitHeard("{\"type\":\"MinigameReady\"");
            stop();
        } finally {
            server.destroy();
        }
    }

    /** The game's account of a failure reaches Java as it was written, whatever the characters in it. */
    private static void saysWhyItCannotStart(Path data) {
        String folder = data.resolve("no content \uD83C\uDFB2 here").toString();
        try {
            QuelixPlayer.start(data.toString(), folder, false);
        } catch (IllegalStateException expected) {
            if (!expected.getMessage().contains(folder)) {
                throw new AssertionError("The failure does not name " + folder + ": " + expected.getMessage());
            }
            return;
        }
        throw new AssertionError("The game started without its content");
    }

    /** The device log begins with what the game has learnt of the phone, which has an identifier of its own. */
    private static void describesThePhone(Path data) throws IOException {
        if (Files.exists(data.resolve("device-id"))) {
            throw new AssertionError("The game made an identifier where the phone has one");
        }
        String log = Files.readString(data.resolve("DeviceLog.txt"));
        for (String line : new String[] {"Device Model : Test Phone 1", "OS Version : Android OS 7.1.2 / API-25"}) {
            if (!log.contains(line + "\n")) {
                throw new AssertionError("The device log does not say " + line + ":\n" + log);
            }
        }
    }

    /**
     * The phone calls an activity's pause and resume on its own thread. Handed straight to the game, they would
     * race with its frames: the game is driven from the thread that started it alone.
     */
    private static void refusesAnotherThread() throws InterruptedException {
        List<String> refused = new ArrayList<>();
        Thread system = new Thread(() -> {
            for (Runnable call : new Runnable[] {QuelixPlayer::pause, QuelixPlayer::resume, QuelixPlayer::stop,
                     QuelixPlayer::runFrame}) {
                try {
                    call.run();
                } catch (IllegalStateException expected) {
                    refused.add(expected.getMessage());
                }
            }
        });
        system.start();
        system.join();
        if (refused.size() != 4 || !refused.stream().allMatch(reason -> reason.contains("thread"))
            || !QuelixPlayer.runFrame()) {
            throw new AssertionError("Another thread drove the game; refused: " + refused);
        }
    }

    private static void surviveAFailingHost() {
        QuelixPlayerUtils.heard.clear();
        QuelixPlayerUtils.failOn = "\"QuelixReady\"";
        send("IsQuelixReady", "");
        awaitHeard("QuelixException", "IllegalStateException: the host stumbled \uD83C\uDFB2");

        QuelixPlayer.sendToObject("QuelixMessageManager", "onMessage", "{\"type\":\"IsQuelixReady\"}");
        awaitHeard("{\"type\":\"QuelixReady\"");
    }

    /** The server knows the user by the number in the session cookie. */
    private static void openTable(String serverUrl, int user) throws InterruptedException {
        QuelixPlayerUtils.heard.clear();
        // A phone app sends from a thread of its own.
        Thread app = new Thread(() -> {
            send("Init", "{'userId':" + user + ",'playerName':'Player','cookie':'session=" + user + "','csBaseUrl':'"
                + serverUrl + "',"
                + "'avatarUrl':'" + serverUrl.replace("ws:", "http:") + "avatars/','version':'1.0.0'}");
            send("GameStart", "{'templateId':2,'numPlayers':2,'gameType':1,'pawnColor':'Red','avatarId':1}");
        });
        app.start();
        app.join();
        awaitHeard("AnalyticsEvent", "rura_game_table_loaded");
        if (heard("QuelixException")) {
            throw new AssertionError("The table opened with an exception: " + QuelixPlayerUtils.heard);
        }
    }

    private static void stop() {
        QuelixPlayer.stop();
        if (QuelixPlayer.runFrame() && QuelixPlayer.runFrame()) {
            throw new AssertionError("The game did not stop");
        }
        try {
            QuelixPlayer.pause();
            throw new AssertionError("A stopped game could be paused");
        } catch (IllegalStateException expected) {
            System.out.println("The table opened and the game stopped.");
        }
    }

    /** Runs the game until the host, handed a message with this text, stops it and runs it to its end. */
    private static void stopOnHearing(String text) {
        QuelixPlayerUtils.react = json -> {
            if (json.contains(text)) {
                QuelixPlayerUtils.react = null;
                QuelixPlayer.stop();
                while (QuelixPlayer.runFrame()) {}
            }
        };
        for (int frame = 0; QuelixPlayer.runFrame(); frame++) {
            if (frame == FRAME_LIMIT) {
                throw new AssertionError("The game did not stop on hearing " + text);
            }
        }
        QuelixPlayerUtils.react = null;
    }

    /** In {@code data}, ' stands for a quotation mark. */
    private static void send(String type, String data) {
        QuelixPlayer.sendMessage("{\"type\":\"" + type + "\",\"data\":\"" + data.replace("'", "\\\"") + "\"}");
    }

    /** Whether one call of the game has had all these texts in it. */
    private static boolean heard(String... texts) {
        return QuelixPlayerUtils.heard.stream().anyMatch(call -> Arrays.stream(texts).allMatch(call::contains));
    }

    private static void awaitHeard(String... texts) {
        for (int frame = 0; !heard(texts); frame++) {
            if (frame == FRAME_LIMIT || !QuelixPlayer.runFrame()) {
                throw new AssertionError("Never heard " + Arrays.toString(texts) + " in " + QuelixPlayerUtils.heard);
            }
        }
    }
}
