package com.kestwoldgames.host;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/** The host's plug-in class: writes down what the game tells it. */
public final class QuelixPlayerUtils {
    static final List<String> heard = new ArrayList<>();

    /** While set, the next message that contains this text makes the host throw. */
    static String failOn;

    /** While set, hears each message after it is written down, as the host acts on it. */
    static Consumer<String> react;

    public static void onQuelixMessage(String json) {
        if (failOn != null && json.contains(failOn)) {
            failOn = null;
            throw new IllegalStateException("the host stumbled \uD83C\uDFB2");
        }
        heard.add(json);
        if (react != null) {
            react.accept(json);
        }
    }

    public static void onQuelixSceneLoaded(String name, int buildIndex, boolean isLoaded, boolean isValid) {
        heard.add("scene " + name + " " + buildIndex + " " + isLoaded + " " + isValid);
    }
}
